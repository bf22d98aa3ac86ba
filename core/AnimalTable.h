// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <array>
#include <cstddef>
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

// How an animal is spoken of in the lessons' sentences: the cases of its
// name beside the name itself ("Зайчик наздогнав Слона", "від старту
// Зайчика"), whether it takes the feminine verb ("Бджілка наздогнала"), and
// how it moves, in the forms the tasks use.
struct TAnimalWords {
    std::string_view Accusative; // "Слона": whom it catches up with
    std::string_view Genitive;   // "Зайчика": of whom
    bool Feminine;
    std::string_view Moves;     // "біжить"
    std::string_view WillCover; // "пробіжить"
    std::string_view Moved;     // "біг"
    std::string_view Covered;   // "пробіг"
};

// Everything the program says of one animal, written once.
struct TAnimalFacts {
    TAnimal Animal;
    TAnimalWords Words;
};

// In the order the animal box lists them; index 1 is the first entry.
inline constexpr std::array<TAnimalFacts, AnimalCount> AnimalFactsTable{{
    {{"Метелик", 120}, {"Метелика", "Метелика", false, "летить", "пролетить", "летів", "пролетів"}},
    {{"Бджілка", 300}, {"Бджілку", "Бджілки", true, "летить", "пролетить", "летіла", "пролетіла"}},
    {{"Черепаха", 8}, {"Черепаху", "Черепахи", true, "повзе", "проповзе", "повзла", "проповзла"}},
    {{"Голуб", 1500}, {"Голуба", "Голуба", false, "летить", "пролетить", "летів", "пролетів"}},
    {{"Страус", 1320}, {"Страуса", "Страуса", false, "біжить", "пробіжить", "біг", "пробіг"}},
    {{"Зайчик", 500}, {"Зайчика", "Зайчика", false, "біжить", "пробіжить", "біг", "пробіг"}},
    {{"Вовк", 220}, {"Вовка", "Вовка", false, "біжить", "пробіжить", "біг", "пробіг"}},
    {{"Слон", 360}, {"Слона", "Слона", false, "біжить", "пробіжить", "біг", "пробіг"}},
}};

// The animals and their speeds alone, in the same order.
inline constexpr std::array<TAnimal, AnimalCount> AnimalTable = [] {
    std::array<TAnimal, AnimalCount> animals{};
    for (std::size_t entry = 0; entry < animals.size(); ++entry) {
        animals[entry] = AnimalFactsTable[entry].Animal;
    }
    return animals;
}();

// The entry with animal index 1..AnimalCount; any other index throws
// std::out_of_range (0, "no animal", has no entry).
const TAnimal& Animal(int index);

// The bare file name of the animal's picture: its name followed by ".bmp".
std::string PictureFileName(int index);

// The words of animal index 1..AnimalCount; std::out_of_range otherwise.
const TAnimalWords& AnimalWords(int index);

} // namespace velitra
