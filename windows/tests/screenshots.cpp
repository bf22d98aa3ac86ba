// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Saves a picture of each state of the launcher, calculator, about, help, race
// and tasks windows that matters, for looking at by eye and for the teacher's
// guide: velitra_screenshots OUTPUT_FOLDER [DATA_FOLDER_SHOWN], run in a folder
// holding the animal pictures. The help names DATA_FOLDER_SHOWN as the folder
// the pictures come from (by default the folder it runs in), so that a
// picture for the guide shows where the installed program reads them.
#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "help/HelpWindow.h"
#include "main.h"
#include "race/RaceWindow.h"
#include "tasks/TaskResults.h"
#include "tasks/TasksWindow.h"
#include "teacher/TeacherWindow.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace velitra;

namespace {

void Save(QWidget* window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + ".png");
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    std::printf("%s\n", qPrintable(path));
}

// Pictures the message box that the next step puts up, while it is up, then
// answers it: a box waits in its own event loop, which runs this timer.
void SaveBoxOnceShown(const QString& folder, const QString& name) {
    QTimer::singleShot(200, [folder, name] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Save(box, folder, name);
            box->buttons().first()->click();
        }
    });
}

// Steps the race `steps` times at the show speed of that radio button, then
// sets the chart's time cursor at cursorSeconds, as a click there does.
void StepRace(TFormRace& race, const char* speedRadio, int steps, double cursorSeconds) {
    race.findChild<QRadioButton*>(speedRadio)->setChecked(true);
    for (int step = 0; step < steps; ++step) {
        race.ButtonStepClick();
    }
    race.ChartCursorAsked(cursorSeconds);
    race.ChartCursorSettled();
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    // The launcher 40 steps into its loading show, "Загрузка даних" shown;
    // hidden, not closed, since its closing would end the program.
    TForm1 launcher;
    launcher.show();
    launcher.Button3Click();
    for (int step = 0; step < 40; ++step) {
        launcher.Timer1Timer();
    }
    Save(&launcher, folder, "launcher-loading");
    launcher.hide();

    TFormAnimal form;
    TAboutBox about;
    BringForwardWhen(&form, &TFormAnimal::AboutWindowAsked, &about);
    form.show();
    Save(&form, folder, "calculator-first-shown");

    SaveBoxOnceShown(folder, "calculator-select-animal-box");
    form.SpeedButton1Click();
    Save(&form, folder, "calculator-after-select-animal");

    form.findChild<QComboBox*>("ComboBoxAnimalName")->setCurrentIndex(3);
    form.ButtonKMGODClick();
    form.findChild<QLineEdit*>("EditGod")->setText("0");
    form.findChild<QLineEdit*>("EditHv")->setText("1");
    form.findChild<QLineEdit*>("EditSec")->setText("30");
    form.SpeedButton1Click();
    Save(&form, folder, "calculator-result-km");
    form.ButtonVimirWayClick();
    Save(&form, folder, "calculator-result-m");

    about.show();
    Save(&about, folder, "about");

    // The calculator's window menu, as the menu key opens it on the compute
    // button, and the help window it leads to.
    form.activateWindow();
    QWidget* compute = form.findChild<QWidget*>("SpeedButton1");
    compute->setFocus();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(),
                              compute->mapToGlobal(QPoint()));
    QApplication::sendEvent(compute, &menuKey);
    auto* menu = form.findChild<QMenu*>("PopupMenuWindow");
    Save(menu, folder, "calculator-window-menu");
    menu->close();

    TFormHelp help(argc > 2 ? QString::fromLocal8Bit(argv[2])
                            : QDir::toNativeSeparators(QDir::currentPath()),
                   [] {});
    help.show();
    Save(&help, folder, "help");
    // The catch-up race, stepped a row of its table (20 s) at a time to
    // 3 min, past its meeting at 2 min, the cursor on it.
    TFormRace race;
    race.show();
    Save(&race, folder, "race-first-shown");
    StepRace(race, "RadioSpeed60", 9, 120.0);
    Save(&race, folder, "race-catch-up");
    race.findChild<QRadioButton*>("RadioChartV")->setChecked(true);
    Save(&race, folder, "race-velocity");
    race.findChild<QLineEdit*>("EditStart8")->setText("28o");
    Save(&race, folder, "race-bad-start");
    // Зайчик and Слон 1 km apart, towards each other, a minute and a half
    // on at ×10: past their meeting at 1 min 9.77 s, the cursor at 70 s.
    race.findChild<QRadioButton*>("RadioChartX")->setChecked(true);
    race.ButtonTowardClick();
    StepRace(race, "RadioSpeed10", 9, 70.0);
    Save(&race, folder, "race-toward");
    race.close();

    // Pupil 3 of class 7-Б: the first task, a wrong answer, the solution
    // after a second, the graph task, the end. Nothing is saved from here.
    TFormTasks tasks;
    tasks.show();
    Save(&tasks, folder, "tasks-first-shown");
    tasks.findChild<QLineEdit*>("EditClassCode")->setText("7-Б");
    tasks.findChild<QLineEdit*>("EditPupil")->setText("3");
    tasks.ButtonStartClick();
    Save(&tasks, folder, "tasks-task");
    const std::vector<TTask> set = MakeTaskSet(ReadClassCode("7-Б").Code, 3);
    auto* answer = tasks.findChild<QLineEdit*>("EditAnswer");
    auto* unit = tasks.findChild<QComboBox*>("ComboUnit");
    auto* option = tasks.findChild<QComboBox*>("ComboOption");
    const auto give = [&](const TTask& task, bool right) {
        answer->setText(QString::fromStdString(
            DecimalText({task.Answer.Number.Hundredths + (right ? 0 : 100)})));
        unit->setCurrentIndex(unit->findData(int(task.Answer.Unit)));
        option->setCurrentIndex(task.RightOption);
        tasks.ButtonCheckClick();
    };
    give(set[0], false);
    Save(&tasks, folder, "tasks-wrong");
    give(set[0], false);
    Save(&tasks, folder, "tasks-solution");
    tasks.ButtonNextClick();
    for (std::size_t index = 1; index < set.size(); ++index) {
        if (set[index].Chart) {
            Save(&tasks, folder, "tasks-graph");
        }
        give(set[index], index % 3 != 0);
        if (index % 3 == 0) {
            give(set[index], false);
            tasks.ButtonNextClick();
        }
    }
    Save(&tasks, folder, "tasks-score");
    tasks.close();

    // The teacher's window, asked for a key for one pupil too many.
    TFormTeacher teacher([](const TSheet&, const QString&) {});
    teacher.show();
    teacher.findChild<QLineEdit*>("EditClassCode")->setText("7-Б");
    teacher.findChild<QLineEdit*>("EditPupilCount")->setText(QString::number(MaxPupils + 1));
    teacher.SaveKeyTo({}); // refused: the count field says why
    Save(&teacher, folder, "teacher-refused");
    // Then the codes of three pupils checked, one of them mistyped.
    teacher.findChild<QLineEdit*>("EditPupilCount")->setText("30");
    teacher.SaveKeyTo({}); // mended: the problem goes
    const TClassCode classCode = ReadClassCode("7-Б").Code;
    std::vector<TOutcome> outcomes(std::size_t(TasksPerSet), TOutcome::FirstTry);
    outcomes[3] = TOutcome::SecondTry;
    outcomes[8] = TOutcome::Wrong;
    std::string codes = "3 " + EncodeResult(classCode, {3, 1, GeneratorVersion, outcomes}) + "\n";
    outcomes[5] = TOutcome::Wrong;
    codes += "5 " + EncodeResult(classCode, {5, 2, GeneratorVersion, outcomes}) + "\n";
    std::string mistyped = EncodeResult(classCode, {7, 1, GeneratorVersion, outcomes});
    mistyped[1] = mistyped[1] == '2' ? '3' : '2';
    codes += "7 " + mistyped + "\n";
    teacher.findChild<QPlainTextEdit*>("EditCodes")->setPlainText(QString::fromStdString(codes));
    teacher.ButtonCheckResultsClick();
    Save(&teacher, folder, "teacher-results");
    teacher.close();

    // The box of a picture that is not there: the calculator asked for an
    // animal in a folder without pictures.
    const QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    SaveBoxOnceShown(folder, "calculator-missing-picture-box");
    form.findChild<QComboBox*>("ComboBoxAnimalName")->setCurrentIndex(7);
    return 0;
}
