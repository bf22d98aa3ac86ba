// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/Tasks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velitra::testing {

// A task to answer: only its answer, rounding and a two-line solution
// stand, which is all the checking and the session look at.
inline TTask Fixture(TMeasure answer, TRounding rounding) {
    TTask task;
    task.Asked = std::string("s"); // moved in: GCC 12 warns, wrongly, of a copy that overlaps
    task.Answer = answer;
    task.Rounding = rounding;
    task.Solution = {"Дано: …", "Відповідь: …"};
    return task;
}

inline TMeasure Metres(std::int64_t hundredths) {
    return {{hundredths}, TUnit::Metre};
}

// The units' sizes written out again, apart from the generator's own
// table: metres, seconds, metres per second.
inline double UnitSize(TUnit unit) {
    switch (unit) {
    case TUnit::Metre:
    case TUnit::Second:
    case TUnit::MetrePerSecond:
        return 1.0;
    case TUnit::Kilometre:
        return 1000.0;
    case TUnit::Minute:
        return 60.0;
    case TUnit::Hour:
        return 3600.0;
    case TUnit::MetrePerMinute:
        return 1.0 / 60.0;
    case TUnit::KilometrePerHour:
        break;
    }
    return 1000.0 / 3600.0;
}

// 200 class codes like those on school boards.
inline std::vector<TClassCode> ManyCodes() {
    static const char* letters[] = {"А", "Б", "В", "Г", "Д", "Е", "Є", "Ж"};
    std::vector<TClassCode> codes;
    for (int i = 0; i < 200; ++i) {
        const std::string code = std::to_string(5 + i % 7) + "-" + letters[i / 7 % 8] +
                                 (i < 56 ? "" : " " + std::to_string(i / 56));
        codes.push_back(ReadClassCode(code).Code);
    }
    return codes;
}

} // namespace velitra::testing
