// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The calculator's way to the windows beyond the lesson: its window menu
// (right click, the menu key, Shift+F10) with "Перегони тварин", "Довідка"
// and "Задачі", and their keys F2, F1 and F3 from anywhere in the window.
// The keys are sent as Qt Test sends them; tst_calculatorkeys presses them
// on an X server's keyboard.

#include "CalculatorMenuTesting.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSignalSpy>

using namespace velitra;
using namespace velitra::testing;

namespace {

// A spot of the calculator where no control lies, in window pixels.
constexpr QPoint Background(24, 420);

} // namespace

class TestCalculatorMenu : public CalculatorMenuFixture {
    Q_OBJECT

  private slots:
    // A right click opens the window's menu wherever no control has a menu
    // of its own; a time field keeps its own edit menu.
    void rightClick_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("windowMenu");
        QTest::newRow("background") << QByteArray() << true;
        QTest::newRow("label") << QByteArray("Label5") << true;
        QTest::newRow("animal picture") << QByteArray("ImageAnimal") << true;
        QTest::newRow("unit button") << QByteArray("ButtonMS") << true;
        QTest::newRow("compute button") << QByteArray("SpeedButton1") << true;
        QTest::newRow("banner") << QByteArray("Panel1") << true;
        QTest::newRow("time field") << QByteArray("EditGod") << false;
    }
    void rightClick() {
        QFETCH(QByteArray, control);
        QFETCH(bool, windowMenu);
        QWidget* target = control.isEmpty() ? form_.get() : Control(control.constData());
        const QPoint spot = control.isEmpty() ? Background : target->rect().center();
        QVERIFY(form_->childAt(target->mapTo(form_.get(), spot)) ==
                (control.isEmpty() ? nullptr : target));
        // Through the window, as the platform delivers a click, so that Qt
        // makes its context menu event.
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          target->mapTo(form_.get(), spot));
        QTRY_VERIFY(OpenMenu() != nullptr);
        QCOMPARE(OpenMenu() == WindowMenu(), windowMenu);
        if (windowMenu) {
            // Exactly the three items, each with its key after a tab, where
            // the pointer is.
            QCOMPARE(ItemTexts(OpenMenu()), WindowMenuItems());
            // Its top at the pointer; moved left only as far as keeps it on
            // the screen, so it still covers the pointer.
            const QPoint pointer = target->mapToGlobal(spot);
            QCOMPARE(OpenMenu()->y(), pointer.y());
            QVERIFY(OpenMenu()->x() <= pointer.x() &&
                    OpenMenu()->geometry().right() >= pointer.x());
        }
    }

    // From the keyboard the menu opens below the control with the focus.
    // Shift+F10 is the window's own key; the menu key comes as the context
    // menu event the platform makes of it (tst_calculatorkeys: the X server's).
    void keyboard_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("menuKey");
        for (const char* control :
             {"ComboBoxAnimalName", "ButtonMS", "EditSec", "SpeedButton1", "Image5"}) {
            QTest::addRow("Shift+F10 on %s", control) << QByteArray(control) << false;
        }
        for (const char* control : {"ButtonMS", "SpeedButton1", "Image5"}) {
            QTest::addRow("menu key on %s", control) << QByteArray(control) << true;
        }
    }
    void keyboard() {
        QFETCH(QByteArray, control);
        QFETCH(bool, menuKey);
        Focus(control.constData());
        QWidget* focused = QApplication::focusWidget();
        if (menuKey) {
            // As Qt delivers the menu key: to the focused control, which
            // passes it on to its window when it has no menu of its own.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(),
                                    focused->mapToGlobal(QPoint()));
            QApplication::sendEvent(focused, &event);
        } else {
            QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        }
        QTRY_COMPARE(OpenMenu(), WindowMenu());
        QCOMPARE(ItemTexts(WindowMenu()), WindowMenuItems());
        const QPoint below = focused->mapToGlobal(QPoint(0, focused->height()));
        QCOMPARE(WindowMenu()->y(), below.y());
        QVERIFY(WindowMenu()->x() <= below.x() && WindowMenu()->geometry().right() >= below.x());
        // Asked again while it is open, it stays the one menu.
        QTest::keyClick(WindowMenu(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(OpenMenu(), WindowMenu());
        QTest::keyClick(WindowMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!WindowMenu()->isVisible());
    }

    // Choosing an item asks for its window, the race with the animal chosen
    // in the calculator; the menu closes.
    void chooseItem_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("listPosition");
        QTest::addColumn<int>("raceAnimal"); // -1: no race asked for
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("tasks");
        QTest::newRow("race, no animal") << 0 << -1 << 0 << false << false;
        QTest::newRow("race with Голуб") << 0 << PigeonPosition << Pigeon << false << false;
        QTest::newRow("help") << 1 << PigeonPosition << -1 << true << false;
        QTest::newRow("tasks") << 2 << PigeonPosition << -1 << false << true;
    }
    void chooseItem() {
        QFETCH(int, item);
        QFETCH(int, listPosition);
        QFETCH(int, raceAnimal);
        QFETCH(bool, help);
        QFETCH(bool, tasks);
        Control<QComboBox>("ComboBoxAnimalName")->setCurrentIndex(listPosition);
        QSignalSpy race(form_.get(), &TFormAnimal::RaceWindowAsked);
        QSignalSpy helpAsked(form_.get(), &TFormAnimal::HelpWindowAsked);
        QSignalSpy tasksAsked(form_.get(), &TFormAnimal::TasksWindowAsked);
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, Qt::NoModifier, Background);
        QTRY_COMPARE(OpenMenu(), WindowMenu());
        const QRect itemBox = WindowMenu()->actionGeometry(WindowMenu()->actions().at(item));
        QTest::mouseClick(WindowMenu(), Qt::LeftButton, Qt::NoModifier, itemBox.center());
        QTRY_VERIFY(!WindowMenu()->isVisible());
        QCOMPARE(race.size(), raceAnimal < 0 ? 0 : 1);
        if (raceAnimal >= 0) {
            QCOMPARE(race.first().first().toInt(), raceAnimal);
        }
        QCOMPARE(helpAsked.size(), help ? 1 : 0);
        QCOMPARE(tasksAsked.size(), tasks ? 1 : 0);
    }

    // F2, F1 and F3 work wherever the focus is: in a time field and the animal
    // box, which take keys for themselves, and on buttons.
    void keysAnywhere_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("key");
        for (const char* control : {"EditGod", "EditSec", "ComboBoxAnimalName", "ButtonMS",
                                    "SpeedButton1", "ButtonVimirWay", "Image4"}) {
            QTest::addRow("F2 in %s", control) << QByteArray(control) << int(Qt::Key_F2);
            QTest::addRow("F1 in %s", control) << QByteArray(control) << int(Qt::Key_F1);
            QTest::addRow("F3 in %s", control) << QByteArray(control) << int(Qt::Key_F3);
        }
    }
    void keysAnywhere() {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        Control<QComboBox>("ComboBoxAnimalName")->setCurrentIndex(PigeonPosition);
        Focus(control.constData());
        QSignalSpy race(form_.get(), &TFormAnimal::RaceWindowAsked);
        QSignalSpy help(form_.get(), &TFormAnimal::HelpWindowAsked);
        QSignalSpy tasks(form_.get(), &TFormAnimal::TasksWindowAsked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(race.size(), key == Qt::Key_F2 ? 1 : 0);
        QCOMPARE(help.size(), key == Qt::Key_F1 ? 1 : 0);
        QCOMPARE(tasks.size(), key == Qt::Key_F3 ? 1 : 0);
        if (key == Qt::Key_F2) {
            QCOMPARE(race.first().first().toInt(), Pigeon);
        }
        // The key typed nothing into the field or the animal box.
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            QVERIFY(field->text() == "0" || field->text() == "Голуб");
        }
    }
};

VELITRA_TEST_MAIN(TestCalculatorMenu)
#include "tst_calculatormenu.moc"
