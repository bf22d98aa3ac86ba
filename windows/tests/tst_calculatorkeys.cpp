// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The calculator's menu key, Shift+F10, F1, F2 and F3 as a pupil's keyboard
// sends them: pressed with xdotool on an X server with a window manager
// (tests/support/on-desktop.sh), the program on Qt's xcb platform. Qt makes
// the menu key into a context menu event for the control with the focus;
// Shift+F10 is no key of Qt's on X, so the window has its own.

#include "CalculatorMenuTesting.h"

#include <QProcess>
#include <QSignalSpy>

using namespace velitra;
using namespace velitra::testing;

namespace {

// Presses keys as the X server's keyboard would, into the active window.
void PressOnX(const QString& keys) {
    QProcess xdotool;
    xdotool.start("xdotool", {"key", "--clearmodifiers", keys});
    QVERIFY2(xdotool.waitForFinished(10'000), "xdotool did not end");
    QCOMPARE(xdotool.exitCode(), 0);
}

} // namespace

class TestCalculatorKeys : public CalculatorMenuFixture {
    Q_OBJECT

  private slots:
    void onTheXServer() { QCOMPARE(QGuiApplication::platformName(), "xcb"); }

    // The menu key opens the window's menu on a control with no menu of its
    // own, a time field's own edit menu in a time field.
    void realKeys_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("keys");
        // "window menu", "own menu", "race", "help", "tasks"
        QTest::addColumn<QString>("expected");
        QTest::newRow("menu key on a button") << QByteArray("ButtonMS") << "Menu"
                                              << "window menu";
        QTest::newRow("menu key on the compute button") << QByteArray("SpeedButton1") << "Menu"
                                                        << "window menu";
        QTest::newRow("Shift+F10 on a button") << QByteArray("ButtonMS") << "shift+F10"
                                               << "window menu";
        QTest::newRow("Shift+F10 in a time field") << QByteArray("EditHv") << "shift+F10"
                                                   << "window menu";
        QTest::newRow("menu key in a time field") << QByteArray("EditHv") << "Menu"
                                                  << "own menu";
        QTest::newRow("F2 in a time field") << QByteArray("EditGod") << "F2"
                                            << "race";
        QTest::newRow("F1 in the animal box") << QByteArray("ComboBoxAnimalName") << "F1"
                                              << "help";
        QTest::newRow("F3 in a time field") << QByteArray("EditSec") << "F3"
                                            << "tasks";
    }
    void realKeys() {
        QFETCH(QByteArray, control);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        Focus(control.constData());
        QSignalSpy race(form_.get(), &TFormAnimal::RaceWindowAsked);
        QSignalSpy help(form_.get(), &TFormAnimal::HelpWindowAsked);
        QSignalSpy tasks(form_.get(), &TFormAnimal::TasksWindowAsked);
        PressOnX(keys);
        if (expected == "race" || expected == "help" || expected == "tasks") {
            QTRY_COMPARE(race.size() + help.size() + tasks.size(), 1);
            QCOMPARE(race.size(), expected == "race" ? 1 : 0);
            QCOMPARE(tasks.size(), expected == "tasks" ? 1 : 0);
            QVERIFY(OpenMenu() == nullptr);
            return;
        }
        QTRY_VERIFY(OpenMenu() != nullptr);
        QCOMPARE(OpenMenu() == WindowMenu(), expected == "window menu");
        // The menu takes the keyboard: Down, Enter choose its first item.
        if (expected == "window menu") {
            PressOnX("Down");
            PressOnX("Return");
            QTRY_COMPARE(race.size(), 1);
            QCOMPARE(help.size(), 0);
        }
    }
};

VELITRA_TEST_MAIN(TestCalculatorKeys)
#include "tst_calculatorkeys.moc"
