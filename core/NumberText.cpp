// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace velitra {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accumulates in 32 unsigned bits, where wrapping and negation are well defined, and turns signed
// only at the end: "$FFFFFFFF" with a minus becomes 0 − 0xFFFFFFFF = 1. A bare "$" or "0x" arrives
// here as empty digits and gives no number.
std::optional<std::int32_t> ReadHexDigits(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        // Tested before the multiplication: 0x0FFFFFFF is the largest value that still has room
        // for another digit, reaching at most 0xFFFFFFFF.
        if (digit < 0 || value > 0x0FFFFFFFu) {
            return std::nullopt;
        }
        value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    if (negative) {
        value = 0u - value; // wraps, as two's complement negation does
    }
    return static_cast<std::int32_t>(value);
}

// Accumulates in 64 bits and judges the 32-bit range only after the sign is applied, because the
// range is lopsided: 2147483648 is accepted with a minus and refused without one.
std::optional<std::int32_t> ReadDecimalDigits(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : digits) {
        // Once the value passes 214748364, one more digit would reach at least 2147483650, out of
        // range under either sign.
        if (!IsDecimalDigit(c) || value > 214748364) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (negative) {
        value = -value;
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The decimal digits of a magnitude and where its decimal point falls:
// the value is 0.d1d2d3... × 10^pointPosition.
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

// The magnitude's decimal expansion correctly rounded to 18 digits: counted
// from the units digit below 10, from the first significant digit above.
DecimalDigits EighteenDigitExpansion(double magnitude) {
    char buffer[400];
    DecimalDigits result;
    if (magnitude < 10.0) {
        // "d.ddddddddddddddddd": the units digit and 17 decimals.
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 17);
        (void)ec; // the buffer is large enough for any magnitude below 10
        const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
        // Index 1 is the point, so it is skipped. A double below 10 lies too far from 10 to round
        // up to it at 17 decimals, so there is always a single units digit.
        result.digits = std::string(text.substr(0, 1)) + std::string(text.substr(2));
        result.pointPosition = 1;
    } else {
        // "d.ddddddddddddddddde+XX": 18 significant digits.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                             std::chars_format::scientific, 17);
        (void)ec;
        const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
        const std::size_t exponentMark = text.find('e');
        result.digits =
            std::string(text.substr(0, 1)) + std::string(text.substr(2, exponentMark - 2));
        int exponent = 0;
        const std::string_view exponentText = text.substr(exponentMark + 1);
        // from_chars takes a minus but no plus, so the "+" of "e+03" is stepped over.
        const char* exponentStart = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
        std::from_chars(exponentStart, exponentText.data() + exponentText.size(), exponent);
        // Scientific form has the point after the first digit, the 0.d1d2d3… form before it, hence
        // one more: 1234.5 prints as 1.2345…e+03 and gets position 4.
        result.pointPosition = exponent + 1;
    }
    return result;
}

// The UTF-8 spellings a typed number may hold besides ASCII: spaces that
// digit grouping brings along, and the typographic minus.
constexpr std::string_view NoBreakSpace = "\u00A0";
constexpr std::string_view NarrowNoBreakSpace = "\u202F";
constexpr std::string_view MinusSign = "\u2212";

} // namespace

// Strips spaces, sign and prefix in that order, so "-0x10" reads as -16, and leaves the rest to
// one of the two digit readers. They refuse any other character, so a space after the sign or at
// the end gives no number.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        return ReadHexDigits(rest.substr(1), negative);
    }
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        return ReadHexDigits(rest.substr(2), negative);
    }
    return ReadDecimalDigits(rest, negative);
}

// Takes 18 digits from EighteenDigitExpansion, rounds them as text and places the point itself.
// For 0.125 to 2 decimals the digits are "0125…", 3 are kept, and the 5 after them turns 012 into
// 013, giving "0.13".
std::string FormatFixed(double value, int width, int decimals) {
    if (width < 0 || width > MaxFixedWidth) {
        throw std::invalid_argument("FormatFixed: width " + std::to_string(width) +
                                    " is outside 0.." + std::to_string(MaxFixedWidth));
    }
    if (decimals < 0 || decimals > MaxFixedDecimals) {
        throw std::invalid_argument("FormatFixed: " + std::to_string(decimals) +
                                    " decimals is outside 0.." + std::to_string(MaxFixedDecimals));
    }
    std::string text;
    if (std::signbit(value)) {
        text += '-';
    }
    const double magnitude = std::fabs(value);
    // Must come before the expansion, since to_chars writes words and not digits for these. The
    // decimals do not apply here, but the width does.
    if (std::isnan(magnitude) || std::isinf(magnitude)) {
        text += std::isnan(magnitude) ? "NAN" : "INF";
    } else {
        DecimalDigits expansion = EighteenDigitExpansion(magnitude);
        std::string& digits = expansion.digits;
        // Keep the integer digits and `decimals` more; pad with zeros first.
        const std::size_t kept = static_cast<std::size_t>(expansion.pointPosition + decimals);
        // Pads one zero beyond `kept`, so that digits[kept], which decides the rounding, exists
        // even when all 18 digits are kept.
        if (digits.size() <= kept) {
            digits.append(kept - digits.size() + 1, '0');
        }
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            // Every kept digit was 9 and is now 0, so a new leading 1 goes in and the point moves
            // with it: 9.999 to 2 decimals goes from 999 through 000 to 1000 and comes out as
            // "10.00".
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++expansion.pointPosition;
            } else {
                ++digits[i - 1];
            }
        }
        const std::size_t integerDigits = static_cast<std::size_t>(expansion.pointPosition);
        std::string integerPart = digits.substr(0, integerDigits);
        const std::size_t firstNonZero = integerPart.find_first_not_of('0');
        integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
        text += integerPart;
        if (decimals > 0) {
            text += '.';
            text += digits.substr(integerDigits);
        }
    }
    if (text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

// Reads in one pass; separatorSeen decides whether a digit goes to Whole or Fraction, so "1 000,5"
// gives "1000" and "5". A refusal returns a fresh result with the problem alone, without the
// digits gathered so far.
TTypedNumber ReadTypedNumber(std::string_view text) {
    TTypedNumber number;
    bool signSeen = false;
    bool separatorSeen = false;
    bool anything = false; // anything but spaces
    std::size_t pos = 0;
    // A match also moves pos past the spelling, which may take several bytes; a failed test leaves
    // pos alone for the next one.
    const auto startsHere = [&](std::string_view spelling) {
        if (text.substr(pos, spelling.size()) == spelling) {
            pos += spelling.size();
            return true;
        }
        return false;
    };
    while (pos < text.size()) {
        if (startsHere(" ") || startsHere(NoBreakSpace) || startsHere(NarrowNoBreakSpace)) {
            continue;
        }
        anything = true;
        const bool minus = startsHere("-") || startsHere(MinusSign);
        if (minus || startsHere("+")) {
            // One sign, and only before the number.
            if (signSeen || separatorSeen || !number.Whole.empty()) {
                return {TTypedNumberProblem::NotANumber};
            }
            signSeen = true;
            number.Negative = minus;
            continue;
        }
        const char c = text[pos++];
        if (c == ',' || c == '.') {
            if (separatorSeen) {
                return {TTypedNumberProblem::NotANumber};
            }
            separatorSeen = true;
        } else if (IsDecimalDigit(c)) {
            (separatorSeen ? number.Fraction : number.Whole) += c;
        } else {
            return {TTypedNumberProblem::NotANumber};
        }
    }
    if (!anything) {
        return {TTypedNumberProblem::Empty};
    }
    // A lone sign or separator gets this far without a digit.
    if (number.Whole.empty() && number.Fraction.empty()) {
        return {TTypedNumberProblem::NotANumber};
    }
    return number;
}

} // namespace velitra
