// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "program/CommandLine.h"

namespace velitra {

namespace {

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
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "-h" || argument == "--help") {
            return Only(TStartMode::Help);
        }
        if (argument == "--version") {
            return Only(TStartMode::Version);
        }
        if (argument == "--race") {
            race = true;
        } else if (argument == "--tasks") {
            tasks = true;
        } else if (argument == "--teacher") {
            teacher = true;
        } else if (argument == "--answer-key") {
            if (!IsValue(arguments, index + 1)) {
                return RefusedValue(argument, "після нього потрібен код класу");
            }
            const TClassCodeReading code = ReadClassCode(arguments[++index]);
            if (code.Problem != TClassCodeProblem::None) {
                return RefusedValue(argument, ClassCodeProblemText(code.Problem));
            }
            line.Code = code.Code;
            key = true;
        } else if (argument == "--check-results") {
            if (!IsValue(arguments, index + 1)) {
                return RefusedValue(argument, "після нього потрібен код класу");
            }
            const TClassCodeReading code = ReadClassCode(arguments[++index]);
            if (code.Problem != TClassCodeProblem::None) {
                return RefusedValue(argument, ClassCodeProblemText(code.Problem));
            }
            line.Code = code.Code;
            check = true;
        } else if (argument == "--codes") {
            if (!IsValue(arguments, index + 1) || arguments[index + 1].empty()) {
                return RefusedValue(argument, "після нього потрібна назва файлу з кодами");
            }
            line.Codes = arguments[++index];
            codes = true;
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
                return RefusedValue(argument, "після нього потрібна назва файлу PDF");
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
        if (!codes) {
            return RefusedValue("--check-results", "потрібен ще файл з кодами: --codes ФАЙЛ");
        }
        if (!output) {
            return RefusedValue("--check-results",
                                "потрібен ще файл для результатів: --output ФАЙЛ");
        }
        if (race || tasks || teacher) {
            return RefusedValue("--check-results", "перевіряє коди без вікон; приберіть " +
                                                       std::string(race    ? "--race"
                                                                   : tasks ? "--tasks"
                                                                           : "--teacher"));
        }
        line.Mode = TStartMode::CheckResults;
    } else if (key || pupils || output) {
        if (!key) {
            return RefusedValue(pupils ? "--pupils" : "--output",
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
                                                    std::string(race    ? "--race"
                                                                : tasks ? "--tasks"
                                                                        : "--teacher"));
        }
        line.Mode = TStartMode::AnswerKey;
    } else if (race && tasks) {
        return RefusedValue("--tasks", "разом з --race не можна: виберіть одне вікно");
    } else if (teacher && (race || tasks)) {
        return RefusedValue("--teacher", "разом з " + std::string(race ? "--race" : "--tasks") +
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
           "), без вікон\n"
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
