// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "program/CommandLine.h"

#include "tasks/Tasks.h"

namespace velitra {

namespace {

// Qt's own options, which the application object takes from the command
// line (Qt 6.4's QGuiApplication and QApplication, its X11 platform and its
// QML debugger), each with whether the next argument is its value. Qt takes
// them with one dash or two, and the three marked also as "-style=fusion".
struct TQtOption {
    std::string_view Name;
    bool TakesValue;
    bool JoinedValue = false; // also "-name=value", in one argument
};
constexpr TQtOption QtOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowtitle", true},
    {"-qwindowicon", true},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-session", true},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-qmljsdebugger", true, true},
    {"-reverse", false},
    {"-testability", false},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-qdevel", false},
    {"-qdebug", false},
};

// How Qt would take the argument at `index`: the option, and how many
// arguments it spans (2 with its value); none when it is no option of Qt's.
struct TQtOptionReading {
    const TQtOption* Option = nullptr;
    std::size_t Arguments = 0;
};
TQtOptionReading ReadQtOption(std::span<const std::string> arguments, std::size_t index) {
    std::string_view argument = arguments[index];
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    const std::size_t equals = argument.find('=');
    for (const TQtOption& option : QtOptions) {
        if (option.JoinedValue && equals != std::string_view::npos &&
            argument.substr(0, equals) == option.Name) {
            return {&option, 1};
        }
        if (argument == option.Name) {
            return {&option, option.TakesValue ? 2U : 1U};
        }
    }
    return {};
}

TCommandLine Only(TStartMode mode, std::string_view refused = {}) {
    TCommandLine line;
    line.Mode = mode;
    line.Refused = refused;
    return line;
}

TCommandLine RefusedValue(std::string_view option, std::string_view problem) {
    TCommandLine line = Only(TStartMode::Refused, option);
    line.Problem = std::string(option) + ": " + std::string(problem);
    return line;
}

// A value is missing at the end of the line, or where the next argument is
// an option of ours: "--answer-key --pupils 30" forgot the code. A single
// dash may start a value ("-3" is a wrong number of pupils, not an option).
bool IsValue(std::span<const std::string> arguments, std::size_t index) {
    return index < arguments.size() && !arguments[index].starts_with("--") &&
           arguments[index] != "-h";
}

// The window option given, to be named where none may be: --race, --tasks
// or, when neither, --teacher.
std::string_view WindowOption(bool race, bool tasks) {
    return race ? "--race" : tasks ? "--tasks" : "--teacher";
}

// What the file after --output is, for a refusal to name: the one the
// command writes, whichever order the options come in (--output may come
// before the option that says what is written).
std::string_view OutputFileName(std::span<const std::string> arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--check-results") {
            return "назва файлу CSV для результатів";
        }
        if (argument == "--answer-key") {
            return "назва файлу PDF для ключа";
        }
    }
    return "назва файлу";
}

// "--generator-version: версія генератора задач — ціле число від 1 до 2".
std::string VersionProblem() {
    return "версія генератора задач — ціле число від " + std::to_string(FirstGeneratorVersion) +
           " до " + std::to_string(GeneratorVersion);
}

// A generator version as typed: decimal digits only, of a version there is;
// 0 for anything else.
int ReadVersion(std::string_view text) {
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return 0;
    }
    const int version = std::stoi(std::string(text));
    return version >= FirstGeneratorVersion && version <= GeneratorVersion ? version : 0;
}

} // namespace

TCommandLine ReadCommandLine(std::span<const std::string> arguments) {
    TCommandLine line;
    bool race = false;
    bool tasks = false;
    bool teacher = false;
    bool key = false;
    bool pupils = false;
    bool output = false;
    bool check = false;
    bool codes = false;
    bool version = false;
    line.Version = GeneratorVersion;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "-h" || argument == "--help") {
            return Only(TStartMode::Help);
        }
        if (argument == "--version") {
            return Only(TStartMode::Version);
        }
        // A value given twice would silently be the last one: the key
        // written for another class than the teacher meant.
        if ((argument == "--answer-key" && key) || (argument == "--pupils" && pupils) ||
            (argument == "--output" && output) || (argument == "--check-results" && check) ||
            (argument == "--codes" && codes) || (argument == "--generator-version" && version)) {
            return RefusedValue(argument, "можна дати лише один раз");
        }
        if (argument == "--race") {
            race = true;
        } else if (argument == "--tasks") {
            tasks = true;
        } else if (argument == "--teacher") {
            teacher = true;
        } else if (const TQtOptionReading qt = ReadQtOption(arguments, index); qt.Option) {
            if (index + qt.Arguments > arguments.size()) {
                return RefusedValue(argument, "це параметр Qt, і після нього потрібне значення");
            }
            if (qt.Option->Name == "-platform" && qt.Arguments == 2) {
                line.Platform = arguments[index + 1];
            }
            index += qt.Arguments - 1;
        } else if (argument == "--answer-key" || argument == "--check-results") {
            // Both name the class by its code, read the one way.
            if (!IsValue(arguments, index + 1)) {
                return RefusedValue(argument, "після нього потрібен код класу");
            }
            const TClassCodeReading code = ReadClassCode(arguments[++index]);
            if (code.Problem != TClassCodeProblem::None) {
                return RefusedValue(argument, ClassCodeProblemText(code.Problem));
            }
            line.Code = code.Code;
            (argument == "--answer-key" ? key : check) = true;
        } else if (argument == "--codes") {
            if (!IsValue(arguments, index + 1) || arguments[index + 1].empty()) {
                return RefusedValue(argument, "після нього потрібна назва файлу з кодами");
            }
            line.Codes = arguments[++index];
            codes = true;
        } else if (argument == "--generator-version") {
            const int read = IsValue(arguments, index + 1) ? ReadVersion(arguments[++index]) : 0;
            if (read == 0) {
                return RefusedValue(argument, VersionProblem());
            }
            line.Version = read;
            version = true;
        } else if (argument == "--pupils") {
            if (!IsValue(arguments, index + 1)) {
                return RefusedValue(argument, "після нього потрібна кількість учнів, від 1 до " +
                                                  std::to_string(MaxPupils));
            }
            const TPupilReading count = ReadPupilCount(arguments[++index]);
            if (count.Problem != TPupilProblem::None) {
                return RefusedValue(argument, PupilCountProblemText(count.Problem));
            }
            line.Pupils = count.Number;
            pupils = true;
        } else if (argument == "--output") {
            if (!IsValue(arguments, index + 1) || arguments[index + 1].empty()) {
                return RefusedValue(argument, "після нього потрібна " +
                                                  std::string(OutputFileName(arguments)));
            }
            line.Output = arguments[++index];
            output = true;
        } else {
            return Only(TStartMode::Refused, argument);
        }
    }
    if (check || codes) {
        if (!check) {
            return RefusedValue("--codes", "буває лише разом з --check-results КОД");
        }
        if (key || pupils) {
            return RefusedValue("--check-results", "разом з --answer-key не можна: виберіть одне");
        }
        if (version) {
            // A result code says its version itself.
            return RefusedValue("--generator-version", "буває лише разом з --answer-key КОД");
        }
        if (!codes) {
            return RefusedValue("--check-results", "потрібен ще файл з кодами: --codes ФАЙЛ");
        }
        if (!output) {
            return RefusedValue("--check-results",
                                "потрібен ще файл для результатів: --output ФАЙЛ");
        }
        if (race || tasks || teacher) {
            return RefusedValue("--check-results", "перевіряє коди без вікон; приберіть " +
                                                       std::string(WindowOption(race, tasks)));
        }
        line.Mode = TStartMode::CheckResults;
    } else if (key || pupils || output || version) {
        if (!key) {
            return RefusedValue(pupils   ? "--pupils"
                                : output ? "--output"
                                         : "--generator-version",
                                "буває лише разом з --answer-key КОД");
        }
        if (!pupils) {
            return RefusedValue("--answer-key", "потрібна ще кількість учнів: --pupils N");
        }
        if (!output) {
            return RefusedValue("--answer-key", "потрібен ще файл для ключа: --output ФАЙЛ");
        }
        if (race || tasks || teacher) {
            return RefusedValue("--answer-key", "пише лише ключ, без вікон; приберіть " +
                                                    std::string(WindowOption(race, tasks)));
        }
        line.Mode = TStartMode::AnswerKey;
    } else if (race && tasks) {
        return RefusedValue("--tasks", "разом з --race не можна: виберіть одне вікно");
    } else if (teacher && (race || tasks)) {
        return RefusedValue("--teacher", "разом з " + std::string(WindowOption(race, tasks)) +
                                             " не можна: виберіть одне вікно");
    } else if (teacher) {
        line.Mode = TStartMode::Teacher;
    } else if (race) {
        line.Mode = TStartMode::Race;
    } else if (tasks) {
        line.Mode = TStartMode::Tasks;
    }
    return line;
}

std::string UsageText() {
    const std::string pupils = std::to_string(MaxPupils);
    return "Використання: velitra [ПАРАМЕТР]\n"
           "Велітра: фізика, 7 клас, рівномірний рух.\n"
           "Без параметрів програма починає з вікна запуску.\n"
           "\n"
           "  --race       одразу відкрити «Перегони тварин», без вікна запуску\n"
           "  --tasks      одразу відкрити «Задачі», без вікна запуску\n"
           "  --teacher    відкрити вікно «Для вчителя»: ключ і аркуші завдань\n"
           "  --answer-key КОД --pupils N --output ФАЙЛ\n"
           "               записати у ФАЙЛ (PDF) ключ для вчителя: відповіді на задачі\n"
           "               класу з кодом КОД для учнів з номерами від 1 до N (N не\n"
           "               більше " +
           pupils +
           "), без вікон; ФАЙЛ «-» — стандартний вивід\n"
           "  --generator-version V\n"
           "               разом з --answer-key: задачі версії V генератора (від " +
           std::to_string(FirstGeneratorVersion) + " до " + std::to_string(GeneratorVersion) +
           ";\n"
           "               типово найновішої), як у програмі учнів\n"
           "  --check-results КОД --codes ФАЙЛ --output ФАЙЛ\n"
           "               перевірити коди результату учнів класу з кодом КОД (у файлі\n"
           "               --codes: рядок на учня, номер у журналі й код) і записати\n"
           "               результати в таблицю CSV --output, без вікон\n"
           "  -h, --help   показати цей список і вийти\n"
           "  --version    показати версію програми і вийти\n"
           "\n"
           "Програма приймає й параметри Qt, наприклад -platform чи -style.\n"
           "Про вікна, клавіші, малюнки та звуки: F1 у програмі.\n";
}

std::string VersionText(std::string_view version) {
    return "velitra " + std::string(version) + "\n";
}

std::string RefusedText(const TCommandLine& line) {
    if (!line.Problem.empty()) {
        return "velitra: " + line.Problem +
               "\n"
               "Перелік параметрів: velitra --help\n";
    }
    const std::string what =
        line.Refused.starts_with('-') ? "невідомий параметр" : "зайвий аргумент";
    return "velitra: " + what + " «" + line.Refused +
           "»\n"
           "Перелік параметрів: velitra --help\n";
}

} // namespace velitra
