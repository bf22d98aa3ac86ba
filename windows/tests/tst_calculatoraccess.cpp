// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "CalculatorTesting.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace velitra;
using namespace velitra::testing;

namespace {

QString AccessibleText(QWidget* control, QAccessible::Text kind = QAccessible::Name) {
    return QAccessible::queryAccessibleInterface(control)->text(kind);
}

} // namespace

// The calculator from the keyboard and through a screen reader: the Tab
// order, the keys that compute and press, where the focus goes, and what is
// read out.
class TestCalculatorAccess : public CalculatorTest {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setStyle(new ButtonIconsStyle); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    // The lesson's controls in order, the compute button after the seconds,
    // then the banner's about area and close mark; the disabled unit button
    // is passed over.
    void tabOrder() {
        ActivateWindow();
        QCOMPARE(QApplication::focusWidget(), Control("ComboBoxAnimalName"));
        const QStringList expected{"ButtonMS", "ButtonKMGOD",       "EditGod",        "EditHv",
                                   "EditSec",  "SpeedButton1",      "ButtonVimirWay", "Image5",
                                   "Image4",   "ComboBoxAnimalName"};
        for (const QString& next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    void keysCompute_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter in the hours") << "EditGod" << int(Qt::Key_Return);
        QTest::newRow("Enter in the minutes") << "EditHv" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the seconds") << "EditSec" << int(Qt::Key_Enter);
        QTest::newRow("Enter on the compute button") << "SpeedButton1" << int(Qt::Key_Return);
        QTest::newRow("Space on the compute button") << "SpeedButton1" << int(Qt::Key_Space);
    }
    void keysCompute() {
        QFETCH(QString, control);
        QFETCH(int, key);
        ChooseAnimal(3);
        TypeTimes("0", "1", "30");
        ActivateWindow();
        Control(qPrintable(control))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "2.2500");
        QCOMPARE(QApplication::focusWidget()->objectName(), control);
    }

    // A click on the compute picture or the about area leaves the focus
    // where the pupil was typing; only Tab brings it there.
    void clicksLeaveTheFocus() {
        ChooseAnimal(3);
        ActivateWindow();
        Control("EditSec")->setFocus();
        Click("SpeedButton1");
        QCOMPARE(Text("StaticTextRezult"), "0.0000");
        QCOMPARE(QApplication::focusWidget(), Control("EditSec"));
        Click("Image5");
        QVERIFY(about_->isVisible());
        QCOMPARE(form_->focusWidget(), Control("EditSec"));
    }

    // Pressed from the keyboard, a unit button is disabled and the focus
    // steps on to the next unit button, after the last to the first, never
    // out of the three.
    void unitKeysKeepTheFocusAmongUnits_data() {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("speed");
        QTest::newRow("m/s, on to m/min") << "ButtonMS"
                                          << "ButtonMHV"
                                          << " 25.00";
        QTest::newRow("km/h, last, round to m/s") << "ButtonKMGOD"
                                                  << "ButtonMS"
                                                  << " 90.00";
    }
    void unitKeysKeepTheFocusAmongUnits() {
        QFETCH(QString, pressed);
        QFETCH(QString, focused);
        QFETCH(QString, speed);
        ChooseAnimal(3);
        ActivateWindow();
        Control(qPrintable(pressed))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Text("StaticTextAnimalSpeed"), speed);
        QVERIFY(!Control(qPrintable(pressed))->isEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // Enter presses the newly focused button as Space does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!Control(qPrintable(focused))->isEnabled());
        QCOMPARE(Control<QPushButton>("ButtonMHV")->isEnabled(), focused != "ButtonMHV");
    }

    void bannerKeys_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("aboutShown");
        QTest::addColumn<bool>("calculatorShown");
        QTest::newRow("Space on the about area") << "Image5" << int(Qt::Key_Space) << true << true;
        QTest::newRow("Enter on the about area") << "Image5" << int(Qt::Key_Return) << true << true;
        QTest::newRow("Space on the close mark")
            << "Image4" << int(Qt::Key_Space) << false << false;
        QTest::newRow("Enter on the close mark")
            << "Image4" << int(Qt::Key_Return) << false << false;
    }
    void bannerKeys() {
        QFETCH(QString, area);
        QFETCH(int, key);
        QFETCH(bool, aboutShown);
        QFETCH(bool, calculatorShown);
        ActivateWindow();
        Control(qPrintable(area))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(about_->isVisible(), aboutShown);
        QCOMPARE(form_->isVisible(), calculatorShown);
    }

    // Each new speed and each shown result is read out with its unit, as the
    // line on screen says it; the controls then read the same.
    void speedAndResultAreReadOut() {
        AnnouncementListener listener(form_.get());
        ChooseAnimal(3);
        Click("ButtonKMGOD");
        TypeTimes("0", "1", "30");
        Click("SpeedButton1");
        Click("SpeedButton1");   // the same result is read again
        Click("ButtonVimirWay"); // the result, then the button's new caption
        ChooseAnimal(5);         // hides the result
        Click("ButtonVimirWay"); // the result changes unseen: only the caption
        const QStringList expected{"v = 1500.00 м/хв",
                                   "v = 90.00 км/год",
                                   "s = 2.2500 км",
                                   "s = 2.2500 км",
                                   "s = 2250.0000 м. Перевести в кілометри",
                                   "v = 30.00 км/год",
                                   "Перевести в метри"};
        // Each is read once the event that brought it is handled.
        QTRY_COMPARE(listener.Heard(), expected);
        QCOMPARE(AccessibleText(Control("StaticTextAnimalSpeed")), "30.00 км/год");
        QCOMPARE(AccessibleText(Control("StaticTextRezult")), "2.2500 км");
        QCOMPARE(AccessibleText(Control("ImageAnimal")), "Зайчик");
        auto* box = Control<QComboBox>("ComboBoxAnimalName");
        QCOMPARE(AccessibleText(box), "Виберіть тваринку");
        QCOMPARE(AccessibleText(box, QAccessible::Value), "Зайчик");
    }

    // The unit read out with the speed and with the result is the one unit
    // label shown beside it, whatever was pressed before.
    void unitReadIsUnitShown_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::newRow("as created") << QStringList{};
        QTest::newRow("metres per second") << QStringList{"ButtonMS"};
        QTest::newRow("kilometres per hour, metres")
            << QStringList{"ButtonKMGOD", "ButtonVimirWay"};
        QTest::newRow("round the units, metres and back") << QStringList{
            "ButtonMS", "ButtonKMGOD", "ButtonMHV", "ButtonVimirWay", "ButtonVimirWay"};
    }
    void unitReadIsUnitShown() {
        QFETCH(QStringList, presses);
        ChooseAnimal(3);
        TypeTimes("0", "1", "30");
        for (const QString& press : presses) {
            Click(qPrintable(press));
        }
        Click("SpeedButton1");
        const auto shownTexts = [this](std::initializer_list<const char*> labels) {
            QStringList shown;
            for (const char* label : labels) {
                if (Shown(label)) {
                    shown.append(Text(label));
                }
            }
            return shown;
        };
        const QStringList speedUnit = shownTexts({"Label1", "Label2", "Label3"});
        const QStringList wayUnit = shownTexts({"Label12", "Label13"});
        QCOMPARE(speedUnit.size(), 1);
        QCOMPARE(wayUnit.size(), 1);
        const QString speedRead = AccessibleText(Control("StaticTextAnimalSpeed"));
        const QString wayRead = AccessibleText(Control("StaticTextRezult"));
        QVERIFY2(speedRead.endsWith(" " + speedUnit.first()), qPrintable(speedRead));
        QVERIFY2(wayRead.endsWith(" " + wayUnit.first()), qPrintable(wayRead));
    }

    void noAnimalReadsAsNone() {
        AnnouncementListener listener(form_.get());
        QCOMPARE(AccessibleText(Control("StaticTextAnimalSpeed")), "тваринку не вибрано");
        Click("ButtonMS"); // no speed to read
        ChooseAnimal(0);
        auto* box = Control<QComboBox>("ComboBoxAnimalName");
        box->setFocus();
        box->lineEdit()->selectAll();
        TypeText(box->lineEdit(), "Кіт"); // the speed goes once, not at each letter
        const QStringList expected{"v = 2.00 м/с", "тваринку не вибрано"};
        QTRY_COMPARE(listener.Heard(), expected);
        QCOMPARE(AccessibleText(Control("StaticTextAnimalSpeed")), "тваринку не вибрано");
        QCOMPARE(AccessibleText(Control("ImageAnimal")), "");
    }
};

VELITRA_TEST_MAIN(TestCalculatorAccess)
#include "tst_calculatoraccess.moc"
