// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "CommandLine.h"

namespace velitra {

TCommandLine ReadCommandLine(std::span<const std::string> arguments) {
    TCommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            return {TStartMode::Help, {}};
        }
        if (argument == "--version") {
            return {TStartMode::Version, {}};
        }
        if (argument == "--race") {
            line.Mode = TStartMode::Race;
        } else {
            return {TStartMode::Refused, argument};
        }
    }
    return line;
}

std::string UsageText() {
    return "Використання: velitra [ПАРАМЕТР]\n"
           "Велітра: фізика, 7 клас, рівномірний рух.\n"
           "Без параметрів програма починає з вікна запуску.\n"
           "\n"
           "  --race       одразу відкрити «Перегони тварин», без вікна запуску\n"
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
    const std::string what =
        line.Refused.starts_with('-') ? "невідомий параметр" : "зайвий аргумент";
    return "velitra: " + what + " «" + line.Refused +
           "»\n"
           "Перелік параметрів: velitra --help\n";
}

} // namespace velitra
