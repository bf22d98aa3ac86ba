// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Independent references for the number text: the time-field grammar as a
// regular expression, and fixed-point text from the exact decimal value of a
// double. The tests and the fuzz targets both check the real code against them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace velitra::reference {

// An independent reading of the time-field syntax: the grammar as a regular
// expression, the range as a count of significant digits.
inline std::optional<std::int32_t> ReferenceRead(const std::string& text) {
    static const std::regex syntax(R"(^ *([+-]?)(?:(\$|[xX]|0[xX])([0-9A-Fa-f]+)|([0-9]+))$)");
    std::smatch match;
    if (!std::regex_match(text, match, syntax)) {
        return std::nullopt;
    }
    const bool negative = match[1] == "-";
    const bool hexadecimal = match[2].matched;
    std::string digits = hexadecimal ? match[3].str() : match[4].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return 0;
    }
    if (hexadecimal) {
        if (digits.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t value = static_cast<std::uint32_t>(std::stoull(digits, nullptr, 16));
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }
    if (digits.size() > 10) {
        return std::nullopt;
    }
    const long long value = (negative ? -1 : 1) * std::stoll(digits);
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Exact decimal digits of a finite double's magnitude, by big-number
// arithmetic on its binary mantissa and exponent: the value is
// 0.digits × 10^pointPosition, digits most significant first.
struct ExactDecimal {
    std::string digits;
    int pointPosition;
};

inline ExactDecimal ExactExpansion(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction × 2^exponent
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    std::vector<int> little; // base-10 digits, least significant first
    for (; mantissa > 0; mantissa /= 10) {
        little.push_back(static_cast<int>(mantissa % 10));
    }
    if (little.empty()) {
        little.push_back(0);
    }
    const auto multiply = [&little](int factor) {
        int carry = 0;
        for (int& digit : little) {
            const int product = digit * factor + carry;
            digit = product % 10;
            carry = product / 10;
        }
        for (; carry > 0; carry /= 10) {
            little.push_back(carry % 10);
        }
    };
    int decimalShift = 0;
    for (; exponent > 0; --exponent) {
        multiply(2);
    }
    for (; exponent < 0; ++exponent) { // m / 2 = m × 5 / 10
        multiply(5);
        ++decimalShift;
    }
    std::string digits;
    for (auto digit = little.rbegin(); digit != little.rend(); ++digit) {
        digits += static_cast<char>('0' + *digit);
    }
    int pointPosition = static_cast<int>(digits.size()) - decimalShift;
    if (pointPosition < 1) { // at least the units digit
        digits.insert(0, static_cast<std::size_t>(1 - pointPosition), '0');
        pointPosition = 1;
    }
    return {digits, pointPosition};
}

// Rounds a digit string after `kept` digits; `halfEven` chooses the tie rule.
inline void RoundDigits(ExactDecimal& number, std::size_t kept, bool halfEven) {
    std::string& d = number.digits;
    if (d.size() <= kept) {
        d.append(kept - d.size(), '0');
        return;
    }
    const std::string dropped = d.substr(kept);
    d.resize(kept);
    bool up = dropped[0] > '5';
    if (dropped[0] == '5') {
        const bool exactTie = dropped.find_first_not_of('0', 1) == std::string::npos;
        up = !halfEven || !exactTie || (!d.empty() && (d.back() - '0') % 2 == 1);
    }
    if (!up) {
        return;
    }
    std::size_t i = d.size();
    while (i > 0 && d[i - 1] == '9') {
        d[--i] = '0';
    }
    if (i == 0) {
        d.insert(d.begin(), '1');
        ++number.pointPosition;
    } else {
        ++d[i - 1];
    }
}

inline std::string ReferenceFormat(double value, int width, int decimals) {
    ExactDecimal number = ExactExpansion(std::fabs(value));
    const std::size_t firstSignificant = number.digits.find_first_not_of('0');
    const bool belowTen = std::fabs(value) < 10.0;
    // 18 digits: from the units digit below 10, else from the first significant one.
    // An exact tie there goes to even, as any correctly rounded conversion does.
    RoundDigits(number,
                belowTen ? static_cast<std::size_t>(number.pointPosition) + 17
                         : firstSignificant + 18,
                true);
    RoundDigits(number, static_cast<std::size_t>(number.pointPosition + decimals), false);
    std::string integerPart =
        number.digits.substr(0, static_cast<std::size_t>(number.pointPosition));
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1));
    std::string text = (std::signbit(value) ? "-" : "") + integerPart;
    if (decimals > 0) {
        text += "." + number.digits.substr(static_cast<std::size_t>(number.pointPosition));
    }
    return std::string(std::max<int>(0, width - static_cast<int>(text.size())), ' ') + text;
}

} // namespace velitra::reference
