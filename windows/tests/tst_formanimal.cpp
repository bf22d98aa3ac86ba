// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "CalculatorTesting.h"
#include "Design.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace velitra;
using namespace velitra::testing;

// The calculator's controls, its computing, its pictures and its closing;
// its keyboard and what a screen reader reads are in tst_calculatoraccess.
class TestFormAnimal : public CalculatorTest {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setStyle(new ButtonIconsStyle); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    // Geometry is relative to each control's parent. Together the rows fix the starting state:
    // metres per minute (Label1 shown, ButtonMHV disabled), kilometres for the distance (Label13
    // shown), and no formula.
    void controlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, QRect geometry, bool shown, bool enabled,
                            const QString& text) {
            QTest::newRow(name) << QString(name) << geometry << shown << enabled << text;
        };
        row("ImageAnimal", {264, 72, 129, 121}, true, true, "");
        row("Panel1", {0, 0, 785, 49}, true, true, "");
        row("Image4", {756, 4, 25, 25}, true, true, "");
        row("Image5", {0, 0, 129, 49}, true, true, "");
        row("Label1", {571, 138, 39, 24}, true, true, "м/хв");
        row("Label2", {576, 137, 28, 24}, false, true, "м/с");
        row("Label3", {557, 137, 59, 24}, false, true, "км/год");
        row("Label4", {24, 80, 233, 29}, true, true, "Виберіть тваринку");
        row("Label7", {48, 200, 128, 48}, true, true, "Введіть час руху тваринки");
        row("Label12", {456, 472, 22, 37}, false, true, "м");
        row("Label13", {448, 472, 38, 37}, true, true, "км");
        row("Label14", {340, 392, 104, 37}, false, true, "s = v  t");
        row("Label16", {56, 336, 673, 37}, false, true, "Пройдений шлях визначається за формулою:");
        row("SpeedButton1", {336, 274, 169, 55}, true, true, "");
        row("ComboBoxAnimalName", {48, 128, 161, 32}, true, true, "");
        // With no animal chosen the speed is 21 spaces, not an empty text; other tests compare
        // with the same blank.
        row("StaticTextAnimalSpeed", {448, 138, 131, 28}, true, true, QString(21, u' '));
        row("ButtonMS", {624, 96, 129, 25}, true, true, "перевести в м/с");
        row("ButtonMHV", {624, 136, 129, 25}, true, false, "перевести в м/хв");
        row("ButtonKMGOD", {624, 176, 129, 25}, true, true, "перевести в км/год");
        row("EditGod", {232, 216, 49, 24}, true, true, "0");
        row("EditHv", {344, 216, 49, 24}, true, true, "0");
        row("EditSec", {456, 216, 49, 24}, true, true, "0");
        row("StaticTextRezult", {234, 471, 4, 4}, true, true, ""); // visible, empty
        row("ButtonVimirWay", {496, 480, 185, 25}, true, true, "Перевести в метри");
    }
    void controlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QCOMPARE(form_->size(), QSize(785, 561));
        QWidget* control = Control(qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisibleTo(form_.get()), shown);
        QCOMPARE(control->isEnabled(), enabled);
        // Only labels, push buttons and line edits have their text compared. For other kinds, such
        // as the combo box, the empty text in the row is not checked.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(edit->text(), text);
        }
    }

    void animalBoxListsTheEightAnimals() {
        auto* box = Control<QComboBox>("ComboBoxAnimalName");
        QCOMPARE(box->count(), 8);
        QCOMPARE(box->itemText(0), "Метелик");
        QCOMPARE(box->itemText(7), "Слон");
        // Each item carries the animal's number as its data, counted from one, so the fourth item
        // holds 4.
        QCOMPARE(box->itemData(3).toInt(), 4);
        // Nothing is chosen at the start, and the tests of the missing animal depend on that.
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(box->currentText().isEmpty());
    }

    // Голуб, its speed in two units, 0 h 1 min 30 s, the distance in km and m.
    void oneLesson() {
        ChooseAnimal(3);
        QCOMPARE(Text("StaticTextAnimalSpeed"), "1500.00");
        QVERIFY(!Control<QLabel>("ImageAnimal")->pixmap().isNull());
        // 1500 m/min × 60 / 1000 = 90 km/h. The expected text starts with a space because speeds
        // are filled up to six characters: \" 90.00\" gets one, \"1500.00\" needs none.
        Click("ButtonKMGOD");
        QCOMPARE(Text("StaticTextAnimalSpeed"), " 90.00");
        QVERIFY(Shown("Label3") && !Shown("Label1") && !Shown("Label2"));
        QVERIFY(!Control("ButtonKMGOD")->isEnabled());
        QVERIFY(Control("ButtonMS")->isEnabled() && Control("ButtonMHV")->isEnabled());
        // 90 seconds at 1500 m/min, which is 25 m/s, make 2250 m, or 2.2500 in the starting unit
        // of kilometres. The speed being shown in km/h does not affect the distance.
        TypeTimes("0", "1", "30");
        // Typing times does not bring up the formula; only computing does.
        QVERIFY(!FormulaShown());
        Click("SpeedButton1");
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "2.2500");
        QVERIFY(Shown("Label13") && !Shown("Label12"));
        // Converts the result already shown, 2.2500 km to 2250.0000 m, without another compute.
        // The button's caption then names the way back.
        Click("ButtonVimirWay");
        QCOMPARE(Text("StaticTextRezult"), "2250.0000");
        QVERIFY(Shown("Label12") && !Shown("Label13"));
        QCOMPARE(Control<QPushButton>("ButtonVimirWay")->text(), "Перевести в кілометри");
    }

    void speedUnitButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("speed");
        QTest::newRow("metres per second") << "ButtonMS"
                                           << "Label2"
                                           << " 25.00";
        QTest::newRow("back to metres per minute") << "ButtonMHV"
                                                   << "Label1"
                                                   << "1500.00";
        QTest::newRow("kilometres per hour") << "ButtonKMGOD"
                                             << "Label3"
                                             << " 90.00";
    }
    void speedUnitButtons() {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QString, speed);
        ChooseAnimal(3);
        // From every other unit, so each button is pressed from each state.
        for (const char* from : {"ButtonMS", "ButtonKMGOD", "ButtonMHV"}) {
            if (button == from) {
                continue;
            }
            // Both clicks always land on an enabled button. The form starts in metres per minute
            // with ButtonMHV disabled, and as that button comes last in the list, another unit has
            // been chosen by the time it is pressed.
            Click(from);
            Click(qPrintable(button));
            QCOMPARE(Text("StaticTextAnimalSpeed"), speed);
            for (const char* unitLabel : {"Label1", "Label2", "Label3"}) {
                // Exactly one unit label may show, the one of the button pressed last, and only
                // that button is disabled.
                QCOMPARE(Shown(unitLabel), label == unitLabel);
            }
            for (const char* unitButton : {"ButtonMS", "ButtonMHV", "ButtonKMGOD"}) {
                QCOMPARE(Control(unitButton)->isEnabled(), button != unitButton);
            }
        }
    }

    void unitButtonBeforeAnyAnimalChangesOnlyTheUnit() {
        Click("ButtonMS");
        // With no speed to convert, the blank stays blank, but the unit still switches and applies
        // to the animal chosen next.
        QCOMPARE(Text("StaticTextAnimalSpeed"), QString(21, u' '));
        QVERIFY(Shown("Label2") && !Control("ButtonMS")->isEnabled());
    }

    void computeWithoutAnimalAsksForOne() {
        Click("SpeedButton1");
        expectedBoxes_ = 1;
        // The box is already counted here: it is modal, so the click returns only after the
        // answerer has closed it.
        QCOMPARE(boxes_->Seen().size(), 1);
        const SeenBox& box = boxes_->Seen().first();
        QCOMPARE(box.title, "Error");
        QCOMPARE(box.text, "Select animal");
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(box.buttonText, "OK");
        QVERIFY(!box.buttonHasIcon);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        // Even a refused compute shows the formula group, with an empty result beside the
        // kilometre label.
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "");
        QVERIFY(Shown("Label13"));
    }

    void unreadableField_data() {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("focused");
        QTest::newRow("hours 1.5") << "1.5"
                                   << "0"
                                   << "0"
                                   << "EditGod";
        QTest::newRow("minutes abc, seconds z: first bad wins") << "1"
                                                                << "abc"
                                                                << "z"
                                                                << "EditHv";
        // Spaces alone are unreadable, unlike an entirely empty field, which
        // emptiedMinutesCountAsZero shows to count as 0.
        QTest::newRow("seconds of spaces") << "0"
                                           << "0"
                                           << "  "
                                           << "EditSec";
    }
    void unreadableField() {
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(QString, focused);
        ChooseAnimal(3);
        // A good compute first, giving 2.2500, so that the end of the test can tell an untouched
        // old result from a new or cleared one.
        TypeTimes("0", "1", "30");
        Click("SpeedButton1");
        TypeTimes(hours, minutes, seconds);
        Click("SpeedButton1");
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QCOMPARE(boxes_->Seen().first().title, "Error");
        QCOMPARE(boxes_->Seen().first().text, "Invalid input");
        QCOMPARE(boxes_->Seen().first().buttonCount, 1);
        // Asks the form for its focus widget, not the application, so the check holds even when
        // the window is not the active one.
        QCOMPARE(form_->focusWidget()->objectName(), focused);
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "2.2500");
    }

    void emptiedMinutesCountAsZero() {
        ChooseAnimal(3);
        TypeTimes("0", "", "30");
        Click("SpeedButton1");
        // Only the 30 seconds count: 25 m/s × 30 s = 750 m. The empty field is left empty, not
        // filled in with a 0.
        QCOMPARE(Text("StaticTextRezult"), "0.7500");
        QCOMPARE(Control<QLineEdit>("EditHv")->text(), "");
    }

    void anotherAnimalHidesResult() {
        ChooseAnimal(3);
        TypeTimes("0", "1", "30");
        Click("SpeedButton1");
        ChooseAnimal(5); // the hare, 500 m/min
        QVERIFY(!FormulaShown());
        // The distance unit can be switched while the formula is hidden. The hidden result, still
        // the pigeon's, is converted along with it but not brought back to view.
        Click("ButtonVimirWay");
        QVERIFY(!FormulaShown());
        QVERIFY(Shown("Label12") && !Shown("Label13"));
        QCOMPARE(Text("StaticTextRezult"), "2250.0000"); // waits unseen for the next compute
        Click("SpeedButton1");
        // 500 m/min for 1.5 minutes is 750 m, given in metres because the unit chosen while the
        // formula was hidden is kept.
        QCOMPARE(Text("StaticTextRezult"), "750.0000");
    }

    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("picture");
        // Typing goes through the box's own line edit, so its completion takes part: \"Во\"
        // becomes Вовк, and letter case does not matter in the next row. A name that matches
        // nothing counts as no animal.
        QTest::newRow("completes to the first match") << "Во"
                                                      << "220.00" << true;
        QTest::newRow("whole name in small letters") << "слон"
                                                     << "360.00" << true;
        QTest::newRow("no animal of that name") << "Кіт" << QString(21, u' ') << false;
    }
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, speed);
        QFETCH(bool, picture);
        auto* box = Control<QComboBox>("ComboBoxAnimalName");
        box->setFocus();
        TypeText(box->lineEdit(), typed);
        QCOMPARE(Text("StaticTextAnimalSpeed"), speed);
        QCOMPARE(!Control<QLabel>("ImageAnimal")->pixmap().isNull(), picture);
        Click("SpeedButton1");
        // Set from the row before the comparison, so cleanup expects the box only for the unknown
        // name.
        expectedBoxes_ = picture ? 0 : 1; // no animal: "Select animal"
        QCOMPARE(boxes_->Seen().size(), expectedBoxes_);
    }

    // A picture that cannot be read leaves nothing of the animal shown
    // before: the error box names the file, the frame is empty, and the
    // speed and the next result are those of the animal now chosen.
    void badPictureFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "Cannot open \"Страус.bmp\": no such file";
        QTest::newRow("not a bitmap")
            << QByteArray("just text") << "Cannot open \"Страус.bmp\": not a Windows bitmap";
        // Begins with the two letters that mark a Windows bitmap but ends long before a full
        // header, so a look at the signature alone would not catch it. The length 4 is the number
        // of bytes in the literal.
        QTest::newRow("broken bitmap")
            << QByteArray("BM\x01\x02", 4) << "Cannot open \"Страус.bmp\": not a Windows bitmap";
    }
    void badPictureFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        ChooseAnimal(3); // Голуб, 1500 m/min, with its picture and a result
        // One minute of the pigeon puts a result and a picture on screen, so the later checks can
        // show that both are gone.
        TypeTimes("0", "1", "0");
        Click("SpeedButton1");
        QVERIFY(FormulaShown());
        QFile::remove("Страус.bmp");
        // Empty content stands for the missing file: the old one is removed and none is written.
        // The inner block closes the file, and so flushes it, before ChooseAnimal makes the form
        // read it.
        if (!content.isEmpty()) {
            QFile file("Страус.bmp");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ChooseAnimal(4); // Страус, 1320 m/min
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QVERIFY2(boxes_->Seen().first().text.startsWith(message),
                 qPrintable(boxes_->Seen().first().text));
        QCOMPARE(Text("StaticTextAnimalSpeed"), "1320.00");
        // Takes the pixels as the window paints them, not the label's pixmap, so a leftover of the
        // pigeon's picture would be seen however it got there.
        const QImage frame = form_->grab(Control("ImageAnimal")->geometry()).toImage();
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                QCOMPARE(frame.pixelColor(x, y), QColor(clMoneyGreen));
            }
        }
        QVERIFY(!FormulaShown());
        Click("SpeedButton1");
        // 1320 m/min for one minute is 1.3200 km, so the ostrich's speed was taken over although
        // its picture failed.
        QCOMPARE(Text("StaticTextRezult"), "1.3200");
    }

    // The compute glyph (170 × 57) shows at its own size from the button's
    // top-left corner, clipped to the 169 × 55 button, not squeezed into it.
    void computeGlyphAtItsOwnSize() {
        QWidget* button = Control("SpeedButton1");
        QImage expected(button->size(), QImage::Format_RGB32);
        // The button's background, which shows wherever the glyph is transparent.
        expected.fill(QColor(clMoneyGreen));
        // The painter is a temporary, so it has finished with the image by the end of this
        // statement. Drawing at 0, 0 without a size keeps the glyph unscaled, and the image edge
        // cuts off its last column and last two rows.
        QPainter(&expected).drawImage(0, 0, QImage(":/assets/compute.png"));
        const QImage shown =
            form_->grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, expected);
    }

    // The close mark only hides the window: shown again, it still holds the
    // animal, the units, the typed times and the result.
    void closeMarkOnlyHides() {
        ChooseAnimal(3);
        Click("ButtonKMGOD");
        TypeTimes("0", "1", "30");
        Click("SpeedButton1");
        Click("ButtonVimirWay");
        Click("Image4");
        QVERIFY(!form_->isVisible());
        // The same form object is shown again, so everything checked below was kept in it and not
        // loaded from somewhere.
        form_->show();
        QCOMPARE(Control<QComboBox>("ComboBoxAnimalName")->currentText(), "Голуб");
        QCOMPARE(Text("StaticTextAnimalSpeed"), " 90.00");
        QVERIFY(Shown("Label3") && !Control("ButtonKMGOD")->isEnabled());
        QCOMPARE(Control<QLineEdit>("EditSec")->text(), "30");
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "2250.0000");
        QCOMPARE(Control<QPushButton>("ButtonVimirWay")->text(), "Перевести в кілометри");
    }

    // A second click on the about area while the about window is shown
    // brings that same window to the front; no other window appears.
    void aboutAreaBringsTheAboutWindowForward() {
        Click("Image5");
        QVERIFY(QTest::qWaitForWindowActive(about_.get()));
        // The calculator is brought in front first, so that the second click really has to raise
        // the about window again.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Click("Image5");
        QVERIFY(QTest::qWaitForWindowActive(about_.get()));
        QWidgetList shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Qt's list of top-level widgets includes hidden ones, so only those on screen are
            // counted: the calculator and the single about window.
            if (window->isVisible()) {
                shown.append(window);
            }
        }
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.contains(about_.get()) && shown.contains(form_.get()));
    }

    void missingAboutSoundLeavesAboutShown() {
        // Removed after the windows were created and before the click, so the sound file is looked
        // for when the about window is opened. The failure costs one box, and the window stays
        // open.
        QFile::remove("Karlson.mp3");
        Click("Image5");
        QVERIFY(about_->isVisible());
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QVERIFY2(boxes_->Seen().first().text.contains("Karlson.mp3"),
                 qPrintable(boxes_->Seen().first().text));
        QVERIFY(!boxes_->Seen().first().buttonHasIcon);
    }
};

VELITRA_TEST_MAIN(TestFormAnimal)
#include "tst_formanimal.moc"
