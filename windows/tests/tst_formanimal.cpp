// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Unit2.h"
#include "WindowTesting.h"
#include "main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

namespace {

const QStringList AnimalPictures{"Метелик.bmp", "Бджілка.bmp", "Черепаха.bmp", "Голуб.bmp",
                                 "Страус.bmp",  "Зайчик.bmp",  "Вовк.bmp",     "Слон.bmp"};

} // namespace

class TestFormAnimal : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TFormAnimal> form_;
    std::unique_ptr<MessageBoxAnswerer> boxes_; // answers every box, so none can hang a test
    qsizetype expectedBoxes_ = 0;

    template <class T = QWidget> T* Control(const char* name) const {
        return FindControl<T>(form_.get(), name);
    }
    QString Text(const char* name) const { return Control<QLabel>(name)->text(); }
    bool Shown(const char* name) const { return Control(name)->isVisibleTo(form_.get()); }
    bool FormulaShown() const {
        const bool shown = Shown("Label14");
        for (const char* part : {"Label15", "Label16", "Label17", "StaticTextRezult"}) {
            if (Shown(part) != shown) {
                qFatal("formula group split at %s", part);
            }
        }
        return shown;
    }
    void ChooseAnimal(int listPosition) {
        Control<QComboBox>("ComboBoxAnimalName")->setCurrentIndex(listPosition);
    }
    void TypeTimes(const QString& hours, const QString& minutes, const QString& seconds) {
        Control<QLineEdit>("EditGod")->setText(hours);
        Control<QLineEdit>("EditHv")->setText(minutes);
        Control<QLineEdit>("EditSec")->setText(seconds);
    }
    void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton); }

  private slots:
    void init() {
        data_ = std::make_unique<DataFolder>(AnimalPictures + QStringList{"Karlson.mp3"});
        form_ = std::make_unique<TFormAnimal>();
        about_ = std::make_unique<TAboutBox>();
        form_->UseAboutBox(about_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        boxes_ = std::make_unique<MessageBoxAnswerer>();
        expectedBoxes_ = 0;
    }
    void cleanup() {
        const QList<SeenBox> seen = boxes_->Seen();
        boxes_.reset();
        for (qsizetype i = expectedBoxes_; i < seen.size(); ++i) {
            qWarning("unexpected message box: %s", qPrintable(seen[i].text));
        }
        QCOMPARE(seen.size(), expectedBoxes_);
        form_.reset();
        about_.reset();
        data_.reset();
    }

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
        QCOMPARE(box->itemData(3).toInt(), 4);
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(box->currentText().isEmpty());
    }

    // Голуб, its speed in two units, 0 h 1 min 30 s, the distance in km and m.
    void oneLesson() {
        ChooseAnimal(3);
        QCOMPARE(Text("StaticTextAnimalSpeed"), "1500.00");
        QVERIFY(!Control<QLabel>("ImageAnimal")->pixmap().isNull());
        Click("ButtonKMGOD");
        QCOMPARE(Text("StaticTextAnimalSpeed"), " 90.00");
        QVERIFY(Shown("Label3") && !Shown("Label1") && !Shown("Label2"));
        QVERIFY(!Control("ButtonKMGOD")->isEnabled());
        QVERIFY(Control("ButtonMS")->isEnabled() && Control("ButtonMHV")->isEnabled());
        TypeTimes("0", "1", "30");
        QVERIFY(!FormulaShown());
        Click("SpeedButton1");
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "2.2500");
        QVERIFY(Shown("Label13") && !Shown("Label12"));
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
            Click(from);
            Click(qPrintable(button));
            QCOMPARE(Text("StaticTextAnimalSpeed"), speed);
            for (const char* unitLabel : {"Label1", "Label2", "Label3"}) {
                QCOMPARE(Shown(unitLabel), label == unitLabel);
            }
            for (const char* unitButton : {"ButtonMS", "ButtonMHV", "ButtonKMGOD"}) {
                QCOMPARE(Control(unitButton)->isEnabled(), button != unitButton);
            }
        }
    }

    void unitButtonBeforeAnyAnimalChangesOnlyTheUnit() {
        Click("ButtonMS");
        QCOMPARE(Text("StaticTextAnimalSpeed"), QString(21, u' '));
        QVERIFY(Shown("Label2") && !Control("ButtonMS")->isEnabled());
    }

    void computeWithoutAnimalAsksForOne() {
        Click("SpeedButton1");
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        const SeenBox& box = boxes_->Seen().first();
        QCOMPARE(box.title, "Error");
        QCOMPARE(box.text, "Select animal");
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(box.buttonText, "OK");
        QCOMPARE(box.modality, Qt::ApplicationModal);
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
        TypeTimes("0", "1", "30");
        Click("SpeedButton1");
        TypeTimes(hours, minutes, seconds);
        Click("SpeedButton1");
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QCOMPARE(boxes_->Seen().first().title, "Error");
        QCOMPARE(boxes_->Seen().first().text, "Invalid input");
        QCOMPARE(boxes_->Seen().first().buttonCount, 1);
        QCOMPARE(form_->focusWidget()->objectName(), focused);
        QVERIFY(FormulaShown());
        QCOMPARE(Text("StaticTextRezult"), "2.2500");
    }

    void emptiedMinutesCountAsZero() {
        ChooseAnimal(3);
        TypeTimes("0", "", "30");
        Click("SpeedButton1");
        QCOMPARE(Text("StaticTextRezult"), "0.7500");
        QCOMPARE(Control<QLineEdit>("EditHv")->text(), "");
    }

    void anotherAnimalHidesResult() {
        ChooseAnimal(3);
        TypeTimes("0", "1", "30");
        Click("SpeedButton1");
        ChooseAnimal(5); // the hare, 500 m/min
        QVERIFY(!FormulaShown());
        Click("ButtonVimirWay");
        QVERIFY(!FormulaShown());
        QVERIFY(Shown("Label12") && !Shown("Label13"));
        QCOMPARE(Text("StaticTextRezult"), "2250.0000"); // waits unseen for the next compute
        Click("SpeedButton1");
        QCOMPARE(Text("StaticTextRezult"), "750.0000");
    }

    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("picture");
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
        expectedBoxes_ = picture ? 0 : 1; // no animal: "Select animal"
        QCOMPARE(boxes_->Seen().size(), expectedBoxes_);
    }

    void badPictureFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "Cannot open \"Голуб.bmp\": no such file";
        QTest::newRow("not a bitmap")
            << QByteArray("just text") << "Cannot open \"Голуб.bmp\": not a Windows bitmap";
        QTest::newRow("broken bitmap")
            << QByteArray("BM\x01\x02", 4) << "Cannot open \"Голуб.bmp\": not a Windows bitmap";
    }
    void badPictureFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        ChooseAnimal(2); // the turtle, so a picture is already shown
        const QImage turtle = Control<QLabel>("ImageAnimal")->pixmap().toImage();
        QFile::remove("Голуб.bmp");
        if (!content.isEmpty()) {
            QFile file("Голуб.bmp");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ChooseAnimal(3);
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QVERIFY2(boxes_->Seen().first().text.startsWith(message),
                 qPrintable(boxes_->Seen().first().text));
        // The rest of the handler did not run, but the animal is chosen.
        QCOMPARE(Text("StaticTextAnimalSpeed"), "  8.00");
        QCOMPARE(Control<QLabel>("ImageAnimal")->pixmap().toImage(), turtle);
        TypeTimes("0", "1", "0");
        Click("SpeedButton1");
        QCOMPARE(Text("StaticTextRezult"), "1.5000");
    }

    void tabOrder() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), Control("ComboBoxAnimalName"));
        const QStringList expected{"ButtonMS", "ButtonKMGOD",    "EditGod",           "EditHv",
                                   "EditSec",  "ButtonVimirWay", "ComboBoxAnimalName"};
        for (const QString& next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        QCOMPARE(Control("SpeedButton1")->focusPolicy(), Qt::NoFocus);
    }

    void closeMarkOnlyHides() {
        Click("Image4");
        QVERIFY(!form_->isVisible());
        form_->show();
        QCOMPARE(Control<QPushButton>("ButtonVimirWay")->text(), "Перевести в метри");
    }

    void aboutAreaShowsOneAboutWindow() {
        Click("Image5");
        QVERIFY(about_->isVisible());
        Click("Image5");
        QVERIFY(about_->isVisible());
        QVERIFY(boxes_->Seen().isEmpty());
        int aboutWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            aboutWindows += qobject_cast<TAboutBox*>(window) != nullptr;
        }
        QCOMPARE(aboutWindows, 1);
    }

    void missingAboutSoundLeavesAboutShown() {
        QFile::remove("Karlson.mp3");
        Click("Image5");
        QVERIFY(about_->isVisible());
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QVERIFY2(boxes_->Seen().first().text.contains("Karlson.mp3"),
                 qPrintable(boxes_->Seen().first().text));
    }
};

VELITRA_TEST_MAIN(TestFormAnimal)
#include "tst_formanimal.moc"
