// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velitra {

// Reads a whole number as typed into a time field: leading spaces, an
// optional sign, then decimal digits or hexadecimal digits after "$", "x",
// "X", "0x" or "0X", running to the end of the text. Anything else, and any
// value outside the 32-bit range, gives no number. Hexadecimal takes all
// 32 bits as two's complement ("$FFFFFFFF" reads as -1).
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// Writes value in fixed-point notation with exactly `decimals` places after
// a ".", rounded half away from zero on its 18-digit decimal expansion,
// right-aligned with spaces to at least `width` characters and never cut.
// A negative value (sign bit set) keeps its "-" even when it rounds to zero.
// The text never depends on the locale.
//
// The program writes speeds with 2 decimals and distances with 4, in at
// least 6 characters; beyond 17 decimals only zeros would follow. A width
// outside 0..MaxFixedWidth or a count of decimals outside 0..MaxFixedDecimals
// throws std::invalid_argument.
inline constexpr int MaxFixedWidth = 64;
inline constexpr int MaxFixedDecimals = 20;
std::string FormatFixed(double value, int width, int decimals);

// A decimal number as a pupil types it into a field: spaces anywhere (also
// the no-break and narrow no-break spaces a copied "1 000" carries) are
// ignored; then an optional sign "+", "-" or "−" (U+2212), and digits with
// at most one decimal separator, a comma or a dot, and at least one digit
// ("5," and ",5" are read). No exponent and no unit. The text is read digit
// by digit, never through the C library, so it means the same under every
// locale; the digits are kept as typed, for the caller to judge.
enum class TTypedNumberProblem : std::uint8_t {
    None,
    Empty,      // nothing but spaces
    NotANumber, // any other character, or a sign or separator too many
};

struct TTypedNumber {
    TTypedNumberProblem Problem = TTypedNumberProblem::None;
    bool Negative = false;
    std::string Whole = {};    // the digits before the separator, maybe none
    std::string Fraction = {}; // the digits after it, maybe none
};

TTypedNumber ReadTypedNumber(std::string_view text);

} // namespace velitra
