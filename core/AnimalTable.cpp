// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"

#include <stdexcept>

namespace velitra {

// The range check runs before the subtraction, since index 0 would otherwise become -1 and cast to
// a huge std::size_t.
const TAnimal& Animal(int index) {
    if (index < 1 || index > AnimalCount) {
        throw std::out_of_range("animal index " + std::to_string(index) + " is not 1.." +
                                std::to_string(AnimalCount));
    }
    return AnimalTable[static_cast<std::size_t>(index - 1)];
}

// A bad index throws from Animal before any name is built.
std::string PictureFileName(int index) {
    std::string name{Animal(index).Name};
    name += ".bmp";
    return name;
}

} // namespace velitra
