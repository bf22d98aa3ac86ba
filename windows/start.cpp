// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Program start: the command line, the application object, then the
// windows, the launcher first as the main window, then the event loop until
// the launcher closes; or, with --race, --tasks or --teacher, that window
// alone; or, with --answer-key, the teacher's key written and no window.

#include "Application.h"
#include "MediaPlayer.h"
#include "Pictures.h"
#include "SavedFile.h"
#include "TeacherGuide.h"
#include "Unit1.h"
#include "Unit2.h"
#include "drawing/TaskPapers.h"
#include "help/HelpWindow.h"
#include "main.h"
#include "program/CommandLine.h"
#include "race/RaceWindow.h"
#include "tasks/TaskResults.h"
#include "tasks/TasksWindow.h"
#include "teacher/TeacherWindow.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Longest wait for the first paint, should the window system never show
// the window (a hidden desktop, say): the start then carries on regardless.
constexpr int kLongestPaintWaitMs = 1000;

class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Runs the event loop until the window has been painted once, handling
// everything but the pupil's input, which waits for the full loop.
void WaitForFirstPaint(QWidget& window) {
    PaintWatch watch;
    window.installEventFilter(&watch);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(kLongestPaintWaitMs);
    while (!watch.painted && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    }
    window.removeEventFilter(&watch);
}

void Say(std::FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

// Answers what the arguments ask for that needs no window: the usage, the
// version, or why an argument is refused. Gives the exit code then, or
// nothing when the program is to start.
std::optional<int> Answer(const velitra::TCommandLine& line) {
    switch (line.Mode) {
    case velitra::TStartMode::Help:
        Say(stdout, velitra::UsageText());
        return 0;
    case velitra::TStartMode::Version:
        Say(stdout, velitra::VersionText(VELITRA_VERSION));
        return 0;
    case velitra::TStartMode::Refused:
        Say(stderr, velitra::RefusedText(line));
        return velitra::RefusedExitCode;
    case velitra::TStartMode::Launcher:
    case velitra::TStartMode::Race:
    case velitra::TStartMode::Tasks:
    case velitra::TStartMode::Teacher:
    case velitra::TStartMode::AnswerKey:
    case velitra::TStartMode::CheckResults:
        break;
    }
    return std::nullopt;
}

// The help names the folder the pictures and sounds are read from: the
// working directory, which the application object has settled.
QString DataFolderShown() {
    return QDir::toNativeSeparators(QDir::currentPath());
}

// The help's button: this program's own teacher's guide.
void OpenOwnGuide() {
    velitra::OpenTeacherGuide(QCoreApplication::applicationDirPath());
}

// A window made the first time it is asked for: the race, tasks and help
// windows, which a lesson with the calculator alone never opens, take no
// memory and no start-up time until then.
template <class Window> class TWindowOnDemand {
  public:
    explicit TWindowOnDemand(std::function<std::unique_ptr<Window>()> make)
        : make_(std::move(make)) {}

    Window& Get() {
        if (!window_) {
            window_ = make_();
        }
        return *window_;
    }

  private:
    std::function<std::unique_ptr<Window>()> make_;
    std::unique_ptr<Window> window_;
};

// Brings the window forward each time `sender` emits `asked`, making it the
// first time.
template <class Sender, class Window>
void BringForwardWhen(Sender* sender, void (Sender::*asked)(), TWindowOnDemand<Window>& window) {
    QObject::connect(sender, asked, sender, [&window] { velitra::BringForward(&window.Get()); });
}

// Started with --race, --tasks or --teacher: that window alone is the
// program, with its help, and closing it ends the program, even with the
// help still open.
template <class Window> int RunAlone(velitra::TApplication& application, Window& window) {
    velitra::TFormHelp FormHelp(DataFolderShown(), OpenOwnGuide);
    FormHelp.setAttribute(Qt::WA_QuitOnClose, false);
    application.setQuitOnLastWindowClosed(true);
    velitra::BringForwardWhen(&window, &Window::HelpWindowAsked, &FormHelp);
    application.setWindowIcon(velitra::ProgramIcon());
    window.show();
    return application.exec();
}

// `--output -`: the key is made as for a file, in a folder of its own that
// goes with it, then written whole to standard output, for a pipeline.
void WriteToStandardOutput(const velitra::TSheet& key) {
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        velitra::CannotSave(folder.path(), folder.errorString());
    }
    const QString path = folder.filePath("key.pdf");
    velitra::WriteSheetPdf(key, path);
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly)) {
        velitra::CannotSave(path, written.errorString());
    }
    velitra::SaveToStandardOutput(written.readAll());
}

// --answer-key: the teacher's key written to the file named, relative to
// the folder the program was started in and with ".pdf" added where the
// name has none, with no window. Gives the exit code: 1 when the key cannot
// be written, for whatever reason, said on standard error.
int WriteAnswerKey(const velitra::TCommandLine& line, const QString& startFolder) {
    try {
        const velitra::TSheet key = velitra::MakeAnswerKey(line.Code, line.Pupils, line.Version);
        if (line.Output == "-") {
            WriteToStandardOutput(key);
        } else {
            velitra::WriteSheetPdf(
                key, velitra::WithExtension(
                         QDir(startFolder).absoluteFilePath(QString::fromStdString(line.Output)),
                         u"pdf"));
        }
    } catch (const velitra::FileSaveError& error) {
        Say(stderr, std::string(error.what()) + "\n");
        return 1;
    } catch (const std::exception& error) {
        Say(stderr, "velitra: ключ не записано: " + std::string(error.what()) + "\n");
        return 1;
    }
    return 0;
}

// --check-results: the codes in the file named checked against the class
// code, each line's result or problem said on standard output, and the
// results written as CSV ("-": to standard output, the lines then said on
// the error output), both files relative to the folder the program was
// started in, ".csv" added where the name has none. Gives the exit code: 1 when a file cannot be
// read or written, or holds no line, said on standard error.
int CheckResults(const velitra::TCommandLine& line, const QString& startFolder) {
    const QDir folder(startFolder);
    QFile codes(folder.absoluteFilePath(QString::fromStdString(line.Codes)));
    if (!codes.open(QIODevice::ReadOnly)) {
        Say(stderr, "Не вдалося прочитати файл \"" +
                        QDir::toNativeSeparators(codes.fileName()).toStdString() +
                        "\": " + codes.errorString().toStdString() + "\n");
        return 1;
    }
    const std::vector<velitra::TResultLine> lines =
        velitra::CheckResultLines(line.Code, codes.readAll().toStdString());
    if (lines.empty()) {
        Say(stderr, std::string(velitra::NoResultLinesText) + "\n");
        return 1;
    }
    // With "--output -" the table goes to standard output, for a pipeline,
    // and what was read of each line to the error output beside it.
    const bool toStandardOutput = line.Output == "-";
    std::FILE* said = toStandardOutput ? stderr : stdout;
    for (const velitra::TResultLine& checked : lines) {
        Say(said, checked.Text + "\n");
    }
    const std::string csv = velitra::ResultsCsv(lines);
    const QByteArrayView bytes(csv.data(), qsizetype(csv.size()));
    try {
        if (toStandardOutput) {
            velitra::SaveToStandardOutput(bytes);
        } else {
            velitra::SaveWholeFile(
                velitra::WithExtension(folder.absoluteFilePath(QString::fromStdString(line.Output)),
                                       u"csv"),
                bytes);
        }
    } catch (const velitra::FileSaveError& error) {
        Say(stderr, std::string(error.what()) + "\n");
        return 1;
    } catch (const std::exception& error) {
        Say(stderr, "velitra: результати не записано: " + std::string(error.what()) + "\n");
        return 1;
    }
    Say(said, velitra::ResultsSummaryText(lines) + "\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The application object moves into the data folder; a file named on
    // the command line is where the user stood.
    const QString startFolder = QDir::currentPath();
    // The whole command line is read before the application object, which
    // needs a desktop, is made: the usage, the version and why an argument
    // is wrong are told where there is none, as in a server's shell. Qt's
    // own options are passed over here, and Qt takes them below.
    const velitra::TCommandLine line =
        velitra::ReadCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (const std::optional<int> exitCode = Answer(line)) {
        return *exitCode;
    }
    // The key is written, and the results checked, with no window, so they
    // need no desktop (a server reached over SSH, a scheduled task): Qt
    // draws the key on its offscreen platform, which both packages carry.
    if (line.Mode == velitra::TStartMode::AnswerKey ||
        line.Mode == velitra::TStartMode::CheckResults) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    velitra::TApplication Application(argc, argv, line.Platform);
    switch (line.Mode) {
    case velitra::TStartMode::Race: {
        velitra::TFormRace FormRace;
        return RunAlone(Application, FormRace);
    }
    case velitra::TStartMode::Tasks: {
        velitra::TFormTasks FormTasks;
        return RunAlone(Application, FormTasks);
    }
    case velitra::TStartMode::Teacher: {
        velitra::TFormTeacher FormTeacher(&velitra::WriteSheetPdf);
        return RunAlone(Application, FormTeacher);
    }
    case velitra::TStartMode::AnswerKey:
        return WriteAnswerKey(line, startFolder);
    case velitra::TStartMode::CheckResults:
        return CheckResults(line, startFolder);
    default:
        break;
    }

    velitra::TForm1 Form1;
    // The launcher is on screen before the calculator and the about window
    // are made, and they are made before any click or key is handled: the
    // pupil sees the launcher sooner and can do nothing that finds them
    // missing. The program icon too is made only then (its first use loads
    // Qt's picture readers), for every window. The race, tasks and help
    // windows are made when first asked for.
    Form1.show();
    WaitForFirstPaint(Form1);
    Application.setWindowIcon(velitra::ProgramIcon());

    velitra::TFormAnimal FormAnimal;
    velitra::TAboutBox AboutBox;
    TWindowOnDemand<velitra::TFormHelp> FormHelp(
        [] { return std::make_unique<velitra::TFormHelp>(DataFolderShown(), OpenOwnGuide); });
    TWindowOnDemand<velitra::TFormRace> FormRace([&FormHelp] {
        auto race = std::make_unique<velitra::TFormRace>();
        BringForwardWhen(race.get(), &velitra::TFormRace::HelpWindowAsked, FormHelp);
        return race;
    });
    TWindowOnDemand<velitra::TFormTasks> FormTasks([&FormHelp] {
        auto tasks = std::make_unique<velitra::TFormTasks>();
        BringForwardWhen(tasks.get(), &velitra::TFormTasks::HelpWindowAsked, FormHelp);
        return tasks;
    });
    // The launcher asks for the calculator only once its loading show,
    // started by a click, reaches it, so the ticks of its watcher while the
    // start waited for the first paint asked for nothing.
    velitra::BringForwardWhen(&Form1, &velitra::TForm1::CalculatorWindowDue, &FormAnimal);
    velitra::BringForwardWhen(&FormAnimal, &velitra::TFormAnimal::AboutWindowAsked, &AboutBox);
    BringForwardWhen(&FormAnimal, &velitra::TFormAnimal::HelpWindowAsked, FormHelp);
    BringForwardWhen(&FormAnimal, &velitra::TFormAnimal::TasksWindowAsked, FormTasks);
    // F2 in the calculator: its animal joins the race, whose window comes
    // forward, even when the animal could not join; closing the race window
    // goes back to the calculator.
    QObject::connect(&FormAnimal, &velitra::TFormAnimal::RaceWindowAsked, &FormAnimal,
                     [&FormRace](int animal) {
                         velitra::TFormRace& race = FormRace.Get();
                         velitra::Guarded(&race, &velitra::TFormRace::TakeAnimal)(animal);
                         velitra::BringForward(&race);
                     });

    // While the pupil finds the launch button, the sound layer gets ready,
    // so the music starts as soon as it is pressed.
    QTimer::singleShot(0, &velitra::TMediaPlayer::PrepareSound);
    return Application.exec();
}
