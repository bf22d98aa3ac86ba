// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Design.h"
#include "LauncherTesting.h"
#include "Pictures.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

using namespace velitra;
using namespace velitra::testing;

// The launcher's window and its controls, the program icon and the gauge as
// screen readers read it; the loading show and the exit are in
// tst_launcherloading.
class TestLauncher : public LauncherTest {
    Q_OBJECT

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void windowAsDesigned() {
        QCOMPARE(form_->size(), QSize(453, 137));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form_->palette().color(QPalette::Window), QColor(clSkyBlue));
        QVERIFY(form_->autoFillBackground());
        const QRect screen = form_->screen()->availableGeometry();
        QVERIFY(qAbs(form_->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form_->geometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(!Control("SpinEdit1")->isVisibleTo(form_.get()));
    }

    // The program icon, which the windows carry, comes in every size it is
    // drawn in: eight, from 16 × 16 to 128 × 128 pixels, 32 bits a pixel.
    void programIconInEverySize() {
        QList<QSize> drawn;
        for (const QString& side : QString(VELITRA_ICON_SIZES).split(',')) {
            drawn.append(QSize(side.toInt(), side.toInt()));
        }
        QCOMPARE(drawn.size(), 8);
        QCOMPARE(drawn.first(), QSize(16, 16));
        QCOMPARE(drawn.last(), QSize(128, 128));
        const QIcon icon = ProgramIcon();
        QList<QSize> available = icon.availableSizes();
        std::sort(available.begin(), available.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(available, drawn);
        for (const QSize size : drawn) {
            const QImage picture = icon.pixmap(size).toImage();
            QCOMPARE(picture.size(), size);
            QCOMPARE(picture.depth(), 32);
            QVERIFY(picture.hasAlphaChannel());
        }
    }

    void controlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        const auto row = [](const char* name, QRect geometry, bool shown, const QString& text,
                            int pixelHeight, bool bold) {
            QTest::newRow(name) << QString(name) << geometry << shown << text << pixelHeight
                                << bold;
        };
        row("Label1", {16, 16, 434, 37}, true, "Програма готова до роботи ", 32, true);
        row("Gauge1", {111, 70, 292, 15}, true, "0%", 11, false);
        row("Label3", {5, 69, 103, 16}, false, "Загрузка даних", 13, false);
        row("Button2", {258, 96, 127, 33}, true, "Вихід", 19, true);
        row("Button3", {104, 96, 121, 33}, true, "Запустити", 19, true);
    }
    // Every text fits its designed box in the font actually used.
    void controlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        QWidget* control = Control(qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisibleTo(form_.get()), shown);
        QCOMPARE(control->font().pixelSize(), pixelHeight);
        QCOMPARE(control->font().bold(), bold);
        QString shownText;
        int room = geometry.width();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            shownText = label->text();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            shownText = button->text();
            room -= 6; // the button's frame and margins
        } else {
            shownText = qobject_cast<TGauge*>(control)->Text();
        }
        QCOMPARE(shownText, text);
        const QFontMetrics metrics(control->font());
        QVERIFY2(
            metrics.horizontalAdvance(text) <= room,
            qPrintable(QString("%1 px wide in %2").arg(metrics.horizontalAdvance(text)).arg(room)));
        QVERIFY2(
            metrics.height() <= geometry.height(),
            qPrintable(QString("%1 px high in %2").arg(metrics.height()).arg(geometry.height())));
    }

    // The exit button holds the focus when the launcher first becomes active,
    // so Enter presses it.
    void enterPressesExitAtFirst() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), Control("Button2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(Timer("Timer3")->isActive());
        QVERIFY(PlayerHolds("Exit.mp3"));
    }

    // Screen readers read the gauge as a progress bar with its name and its
    // progress in percent. (Whether its steps are told while another window
    // is active is heard through Orca in the end-to-end test: Qt tells no
    // one on the offscreen platform.)
    void gaugeReadsAsProgressBar() {
        Gauge()->AddProgress(37);
        QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(Gauge());
        QCOMPARE(gauge->role(), QAccessible::ProgressBar);
        QCOMPARE(gauge->text(QAccessible::Name), "Завантаження");
        QCOMPARE(gauge->text(QAccessible::Value), "37%");
        QAccessibleValueInterface* value = gauge->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toInt(), 37);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
    }
};

VELITRA_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
