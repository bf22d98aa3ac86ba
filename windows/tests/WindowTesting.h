// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "Application.h"
#include "WorkingFolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <memory>

namespace velitra::testing {

// What a modal message box showed before the test answered it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString buttonText;
    bool buttonHasIcon = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// Answers every modal message box that appears while it lives by pressing
// its first button, and keeps what each one showed, so no test ever hangs.
class MessageBoxAnswerer {
  public:
    MessageBoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    const QList<SeenBox>& Seen() const { return seen_; }

  private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttonCount = int(box->buttons().size());
        seen.buttonText = box->buttons().isEmpty() ? QString() : box->buttons().first()->text();
        seen.buttonHasIcon = !box->buttons().isEmpty() && !box->buttons().first()->icon().isNull();
        seen.modality = box->windowModality();
        seen_.append(seen);
        if (!box->buttons().isEmpty()) {
            box->buttons().first()->click();
        }
    }

    QTimer timer_;
    QList<SeenBox> seen_;
};

// Fails the test unless exactly `expected` boxes were seen, naming each
// box beyond them.
inline void CheckBoxesSeen(const QList<SeenBox>& seen, qsizetype expected) {
    for (qsizetype i = expected; i < seen.size(); ++i) {
        qWarning("unexpected message box: %s", qPrintable(seen[i].text));
    }
    QCOMPARE(seen.size(), expected);
}

// The application's style, but putting icons on dialog buttons as the
// desktop styles of GNOME and KDE do; the offscreen platform's does not.
class ButtonIconsStyle : public QProxyStyle {
  public:
    ButtonIconsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The window's control of that object name; a missing one ends the test run,
// since every later step would only fail more obscurely.
template <class T = QWidget> T* FindControl(const QObject* window, const char* name) {
    T* control = window->findChild<T*>(name);
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}

// What the tests of one window share: its controls found by object name,
// and every message box answered while a test runs and counted at its end.
// A test class derives from it, names its window in Window(), and calls
// WatchBoxes() when its window is up and CheckBoxes() before it goes.
class WindowTest : public QObject {
  protected:
    virtual QWidget* Window() const = 0;

    template <class T = QWidget> T* Control(const char* name) const {
        return FindControl<T>(Window(), name);
    }
    QString Text(const char* name) const { return Control<QLabel>(name)->text(); }
    bool Shown(const char* name) const { return Control(name)->isVisibleTo(Window()); }
    void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton); }

    void WatchBoxes() {
        boxes_ = std::make_unique<MessageBoxAnswerer>();
        expectedBoxes_ = 0;
    }
    void CheckBoxes() {
        const QList<SeenBox> seen = boxes_->Seen();
        boxes_.reset();
        CheckBoxesSeen(seen, expectedBoxes_);
    }

    std::unique_ptr<MessageBoxAnswerer> boxes_; // answers every box, so none can hang a test
    qsizetype expectedBoxes_ = 0;               // how many the test expects to have been shown
};

// Listens for what the window gives screen readers to read out at once:
// each appearance of its notification line, by the name it then has. (Over
// the accessibility bus, the end-to-end test hears the same.)
class AnnouncementListener : public QObject {
  public:
    explicit AnnouncementListener(QWidget* window) : announcer_(FindControl(window, "Announcer")) {
        announcer_->installEventFilter(this);
    }
    const QStringList& Heard() const { return heard_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(announcer_);
        if (event->type() == QEvent::Show && line->role() == QAccessible::Notification) {
            heard_.append(line->text(QAccessible::Name));
        }
        return false;
    }

  private:
    QWidget* announcer_;
    QStringList heard_;
};

// Fails the test unless the window fits the screen it is on, and every
// one-line text on it (a label's, a button's) its control.
inline void CheckFitsTheScreen(const QWidget* window) {
    const QRect room = window->screen()->availableGeometry();
    QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
             qPrintable(QString("%1 × %2 on %3 × %4")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(room.width())
                            .arg(room.height())));
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible()) {
            continue;
        }
        const QFontMetrics metrics(control->font());
        QString text;
        int width = control->width();
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
            text = label->text();
            if (label->buddy() != nullptr) { // "&Код" shows as "Код", underlined
                text.replace("&&", "\x01").remove('&').replace('\x01', '&');
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            text = button->text();
            width = control->width() - 6; // the frame and margins
            if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
                width = control->width() -
                        (control->sizeHint().width() - metrics.horizontalAdvance(text));
            }
        }
        QVERIFY2(metrics.horizontalAdvance(text) <= width,
                 qPrintable(control->objectName() + ": " + text));
    }
}

// Types text key by key, Cyrillic letters too, as a pupil would.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// The names a table cell's column headers tell a screen reader, joined by
// " | ". Qt makes a cell's header cells afresh for whoever asks and leaves
// them to the asker, so they are let go here.
inline QString ColumnHeadersHeard(QAccessibleTableCellInterface* cell) {
    QStringList names;
    for (QAccessibleInterface* header : cell->columnHeaderCells()) {
        names << header->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return names.join(" | ");
}

// The source's data folder with its drive, taken as the test starts: on
// Windows a path from the root goes on the working folder's drive, and a
// temporary folder's drive is another.
inline const QDir SourceDataFolder(QFileInfo(VELITRA_DATA_DIR).absoluteFilePath());

// A temporary working folder holding the named data files, copied from the
// source's data folder.
class DataFolder : public WorkingFolder {
  public:
    explicit DataFolder(const QStringList& fileNames) {
        for (const QString& name : fileNames) {
            QVERIFY(QFile::copy(SourceDataFolder.filePath(name), FilePath(name)));
        }
    }
};

} // namespace velitra::testing

// A test main that runs under the program's own application object, so the
// windows get its fonts and error box.
#define VELITRA_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        velitra::TApplication application(argc, argv);                                             \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
