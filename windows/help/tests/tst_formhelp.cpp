// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The help window: every section of the help readable in it, Esc and its
// button closing it, the guide's button, F1 harmless, and the whole window
// on the screen.

#include "TeacherGuide.h"
#include "WindowTesting.h"
#include "help/HelpWindow.h"
#include "program/HelpText.h"

#include <QAccessible>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

namespace {

const QString Folder = "/srv/урок/velitra";

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

class TestFormHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<TFormHelp> help_;
    // How many times the window asked for the guide; what the next ask
    // throws, if anything.
    int guideAsks_ = 0;
    QString guideFailure_;

    QTextEdit* Text() const { return FindControl<QTextEdit>(help_.get(), "TextHelp"); }

  private slots:
    void init() {
        guideAsks_ = 0;
        guideFailure_.clear();
        help_ = std::make_unique<TFormHelp>(Folder, [this] {
            ++guideAsks_;
            if (!guideFailure_.isEmpty()) {
                throw GuideOpenError(guideFailure_.toStdString());
            }
        });
        help_->show();
        help_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
    }
    void cleanup() { help_.reset(); }

    void titleAndNames() {
        QCOMPARE(help_->objectName(), "FormHelp");
        QCOMPARE(help_->windowTitle(), "Довідка — Велітра");
        // A screen reader names the window by its title, as the desktop does.
        QCOMPARE(QAccessible::queryAccessibleInterface(help_.get())->text(QAccessible::Name),
                 "Довідка — Велітра");
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(Text());
        QCOMPARE(text->text(QAccessible::Name), "Текст довідки");
        QVERIFY(text->state().readOnly);
        QCOMPARE(QApplication::focusWidget(), Text());
    }

    // A screen reader meets the help as a text it reads line by line from
    // its top, not as a label: a read-only text with its caret at the
    // start, which the arrows move.
    void readAsATextFromItsTop() {
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(Text());
        QCOMPARE(text->role(), QAccessible::EditableText);
        QVERIFY(text->state().readOnly && text->state().focusable);
        QAccessibleTextInterface* reading = text->textInterface();
        QVERIFY(reading != nullptr);
        QCOMPARE(reading->cursorPosition(), 0);
        QCOMPARE(Text()->textCursor().position(), 0);
        QCOMPARE(Text()->verticalScrollBar()->value(), 0);
        // The first line read is the first section's heading.
        int start = -1;
        int end = -1;
        const QString firstLine = reading->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, 0);
        QVERIFY2(firstLine.startsWith(FromUtf8(HelpSections(Folder.toStdString()).front().Title)),
                 qPrintable(firstLine));
        // ↓ moves the caret down a line, as a reader walks the text.
        QTest::keyClick(Text(), Qt::Key_Down);
        QVERIFY(reading->cursorPosition() >= end);
    }

    // Every heading and paragraph of the model is in the window, in order,
    // as a screen reader reads the text; a heading looks larger and bolder
    // than the text.
    void showsEverySection_data() {
        QTest::addColumn<int>("section");
        const std::vector<THelpSection> sections = HelpSections(Folder.toStdString());
        for (std::size_t i = 0; i < sections.size(); ++i) {
            QTest::newRow(sections[i].Title.c_str()) << int(i);
        }
    }
    void showsEverySection() {
        QFETCH(int, section);
        const THelpSection shown = HelpSections(Folder.toStdString()).at(std::size_t(section));
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(Text());
        const QString read =
            text->textInterface()->text(0, text->textInterface()->characterCount());
        qsizetype from = read.indexOf(FromUtf8(shown.Title) + u'\n');
        QVERIFY2(from >= 0, shown.Title.c_str());
        for (const std::string& paragraph : shown.Paragraphs) {
            const qsizetype at = read.indexOf(FromUtf8(paragraph), from);
            QVERIFY2(at > from, paragraph.c_str());
            from = at;
        }
        // The heading's line as drawn, against the paragraph after it.
        QTextBlock heading = Text()->document()->begin();
        while (heading.isValid() && heading.text() != FromUtf8(shown.Title)) {
            heading = heading.next();
        }
        QVERIFY(heading.isValid() && heading.next().isValid());
        const QFont headingFont = QTextCursor(heading).charFormat().font();
        const QFont bodyFont = QTextCursor(heading.next()).charFormat().font();
        QVERIFY(headingFont.bold() && !bodyFont.bold());
        QVERIFY(QFontMetrics(headingFont).height() > QFontMetrics(bodyFont).height());
    }

    // The text reads what the window was given as its data folder.
    void namesTheDataFolder() {
        QVERIFY(
            !Text()->document()->find("Зараз програма читає їх із теки " + Folder + ".").isNull());
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc in the text") << "Esc";
        QTest::newRow("Esc on the button") << "Esc on button";
        QTest::newRow("close button") << "click";
        QTest::newRow("window manager") << "close";
    }
    void closing() {
        QFETCH(QString, how);
        auto* button = FindControl<QPushButton>(help_.get(), "ButtonClose");
        if (how == "Esc") {
            QTest::keyClick(Text(), Qt::Key_Escape);
        } else if (how == "Esc on button") {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Escape);
        } else if (how == "click") {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QVERIFY(help_->close());
        }
        QVERIFY(help_->isHidden());
        // Only hidden: shown again, it is the same window.
        help_->show();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        QVERIFY(!Text()->toPlainText().isEmpty());
    }

    // For a projector: Ctrl+plus and Ctrl+minus zoom the text by steps
    // within 1..2.5 times, Ctrl+0 back; F11 fills the screen and Esc leaves
    // it before it closes the help.
    void projectorKeys() {
        help_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
        const auto pixels = [this] { return Text()->font().pixelSize(); };
        QCOMPARE(pixels(), 16);
        QTest::keyClick(Text(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(pixels(), 20);
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(Text(), Qt::Key_Equal, Qt::ControlModifier);
        }
        QCOMPARE(pixels(), 40);
        QCOMPARE(FindControl<QPushButton>(help_.get(), "ButtonClose")->font().pixelSize(), 40);
        QTest::keyClick(Text(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(pixels(), 36);
        QTest::keyClick(Text(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(pixels(), 16);
        QTest::keyClick(Text(), Qt::Key_F11);
        QTRY_VERIFY(help_->isFullScreen());
        QTest::keyClick(Text(), Qt::Key_Escape);
        QTRY_VERIFY(!help_->isFullScreen());
        QVERIFY(help_->isVisible());
    }

    // The guide's button, by mouse and by keyboard (Tab from the text, then
    // Space or Enter), asks for the guide once a press; the help stays open.
    void guideButton_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Tab, Space") << "Space";
        QTest::newRow("Tab, Enter") << "Enter";
    }
    void guideButton() {
        QFETCH(QString, how);
        auto* button = FindControl<QPushButton>(help_.get(), "ButtonGuide");
        QCOMPARE(button->text(), "Посібник учителя");
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 "Посібник учителя");
        if (how == "click") {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(Text(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button);
            QTest::keyClick(button, how == "Space" ? Qt::Key_Space : Qt::Key_Return);
        }
        QCOMPARE(guideAsks_, 1);
        QVERIFY(help_->isVisible());
    }

    // A guide that cannot be shown is told in the error box, in the
    // opener's words; the help carries on.
    void guideThatCannotBeShown() {
        MessageBoxAnswerer boxes;
        guideFailure_ = "Посібник учителя не знайдено: файлу \"/usr/share/doc/velitra/guide/"
                        "index.html\" немає.";
        QTest::mouseClick(FindControl<QPushButton>(help_.get(), "ButtonGuide"), Qt::LeftButton);
        QTRY_COMPARE(boxes.Seen().size(), 1);
        QCOMPARE(boxes.Seen().first().text, guideFailure_);
        QCOMPARE(boxes.Seen().first().icon, QMessageBox::Critical);
        QVERIFY(help_->isVisible());
    }

    // F1 in the help changes nothing: no other window, the text as it was.
    void f1IsHarmless() {
        const QString before = Text()->toHtml();
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        QTest::keyClick(Text(), Qt::Key_F1);
        QTest::keyClick(Text(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(help_->isVisible());
        QCOMPARE(Text()->toHtml(), before);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore.size());
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // The window, with room for its frame, lies on the screen's available
    // area: at 1024 × 768 and on the classroom screens of the @ runs; the
    // text wraps to its width, so no line needs scrolling sideways.
    void fitsTheScreen() {
        const QRect room = help_->screen()->availableGeometry();
        QVERIFY2(room.contains(help_->geometry()), qPrintable(QString("%1,%2 %3×%4 on %5×%6")
                                                                  .arg(help_->x())
                                                                  .arg(help_->y())
                                                                  .arg(help_->width())
                                                                  .arg(help_->height())
                                                                  .arg(room.width())
                                                                  .arg(room.height())));
        QVERIFY(help_->height() + 40 <= room.height());
        QVERIFY(!Text()->horizontalScrollBar()->isVisible());
        // Room for several lines of text at a time.
        QVERIFY(Text()->viewport()->height() > 8 * Text()->fontMetrics().height());
    }
};

VELITRA_TEST_MAIN(TestFormHelp)
#include "tst_formhelp.moc"
