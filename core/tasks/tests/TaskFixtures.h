// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/Tasks.h"

#include <cstdint>
#include <string>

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

} // namespace velitra::testing
