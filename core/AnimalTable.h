// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velitra {

// One animal the pupil can pick, with its typical speed.
struct TAnimal {
    std::string_view Name; // UTF-8, as the pupil sees it
    std::int32_t Speed;    // metres per minute
};

inline constexpr int AnimalCount = 8;

// In the order the animal box lists them; index 1 is the first entry.
inline constexpr std::array<TAnimal, AnimalCount> AnimalTable{{
    {"Метелик", 120},
    {"Бджілка", 300},
    {"Черепаха", 8},
    {"Голуб", 1500},
    {"Страус", 1320},
    {"Зайчик", 500},
    {"Вовк", 220},
    {"Слон", 360},
}};

// The entry with animal index 1..AnimalCount; any other index throws
// std::out_of_range (0, "no animal", has no entry).
const TAnimal& Animal(int index);

// The bare file name of the animal's picture: its name followed by ".bmp".
std::string PictureFileName(int index);

} // namespace velitra
