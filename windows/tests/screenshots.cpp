// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Saves a picture of each state of the calculator, about, help, race and tasks
// windows that matters, for looking at by eye: velitra_screenshots OUTPUT_FOLDER, run in
// a folder holding the animal pictures.
#include "Application.h"
#include "HelpWindow.h"
#include "RaceWindow.h"
#include "TasksWindow.h"
#include "Unit2.h"
#include "main.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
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

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    TFormAnimal form;
    TAboutBox about;
    BringForwardWhen(&form, &TFormAnimal::AboutWindowAsked, &about);
    form.show();
    Save(&form, folder, "calculator-first-shown");

    // The "Select animal" box, pictured while it is up, then answered.
    QTimer::singleShot(200, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Save(box, folder, "calculator-select-animal-box");
            box->buttons().first()->click();
        }
    });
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

    TFormHelp help(QDir::toNativeSeparators(QDir::currentPath()), [] {});
    help.show();
    Save(&help, folder, "help");
    // The catch-up race, stepped a minute at a time past its meeting at
    // 2 min, the cursor on it.
    TFormRace race;
    race.show();
    Save(&race, folder, "race-first-shown");
    race.findChild<QRadioButton*>("RadioSpeed60")->setChecked(true);
    for (int step = 0; step < 3; ++step) {
        race.ButtonStepClick();
    }
    race.ChartCursorAsked(120.0);
    race.ChartCursorSettled();
    Save(&race, folder, "race-catch-up");
    race.findChild<QRadioButton*>("RadioChartV")->setChecked(true);
    Save(&race, folder, "race-velocity");
    race.findChild<QLineEdit*>("EditStart8")->setText("28o");
    Save(&race, folder, "race-bad-start");
    race.close();

    // Pupil 3 of class 7-Б: the first task, a wrong answer, the solution
    // after a second, the graph task, the end. Nothing is saved from here.
    TFormTasks tasks([](const TSheet&, const QString&) {});
    tasks.show();
    Save(&tasks, folder, "tasks-first-shown");
    tasks.findChild<QLineEdit*>("EditClassCode")->setText("7-Б");
    tasks.findChild<QLineEdit*>("EditPupil")->setText("3");
    tasks.findChild<QLineEdit*>("EditKeyClassCode")->setText("7-Б");
    tasks.findChild<QLineEdit*>("EditPupilCount")->setText("45");
    tasks.ButtonStartClick();
    tasks.SaveKeyTo({}); // refused: the count field says why
    Save(&tasks, folder, "tasks-task");
    tasks.findChild<QLineEdit*>("EditPupilCount")->setText("30");
    tasks.SaveKeyTo({}); // mended: the problem goes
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
    return 0;
}
