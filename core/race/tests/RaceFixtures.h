// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Shared by the race model's tests: the animals by name, races as data-table
// values, and exact comparison of places and times.

#include "AnimalTable.h"
#include "race/Motion.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

Q_DECLARE_METATYPE(velitra::TRace)
Q_DECLARE_METATYPE(velitra::TDirection)

namespace velitra::testing {

// Indices into AnimalTable.
enum : int { Butterfly = 1, Bee, Turtle, Pigeon, Ostrich, Hare, Wolf, Elephant };

constexpr TDirection Right = TDirection::Right;
constexpr TDirection Left = TDirection::Left;

inline QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// QCOMPARE treats doubles as equal within a relative 1e-12; where the model
// promises the exact double, compare all 17 digits (and the sign of zero).
// Why a start too far from zero is refused, with the limit in kilometres
// worked out from the constant.
inline QString TooFarText() {
    return "Не далі ніж " + QString::number(MaxStartDistance / 1000.0) + " км від нуля";
}

inline QString Exact(double value) {
    return QString::number(value, 'g', 17);
}

// "Зайчик 0 →, Слон 280 →": a race as the failure message shows it.
inline QString Describe(const TRace& race) {
    QStringList runners;
    for (const TRunner& runner : race.Runners()) {
        runners << Text(Animal(runner.Animal).Name) + ' ' + Exact(runner.Start) +
                       (runner.Direction == TDirection::Right ? " →" : " ←");
    }
    return runners.join(", ");
}

} // namespace velitra::testing
