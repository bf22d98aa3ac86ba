// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/QuantityText.h"

#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace velitra {

std::string DecimalText(double value, int maxDecimals) {
    std::string text = FormatFixed(value, 0, maxDecimals);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        } else {
            text[point] = ',';
        }
    }
    return text == "-0" ? "0" : text;
}

std::string DurationText(double seconds) {
    // Whole hundredths first, so that 59,999 s reads "1 хв", not "60 с".
    const std::int64_t hundredths = std::llround(std::fabs(seconds) * 100.0);
    const std::int64_t hours = hundredths / 360000;
    const std::int64_t minutes = hundredths / 6000 % 60;
    const std::int64_t restHundredths = hundredths % 6000;
    std::string text = seconds < 0.0 && hundredths != 0 ? "-" : "";
    const auto part = [&text](const std::string& number, std::string_view unit) {
        if (!text.empty() && text != "-") {
            text += ' ';
        }
        text += number;
        text += ' ';
        text += unit;
    };
    if (hours != 0) {
        part(std::to_string(hours), "год");
    }
    if (minutes != 0) {
        part(std::to_string(minutes), "хв");
    }
    if (restHundredths != 0 || (hours == 0 && minutes == 0)) {
        part(DecimalText(static_cast<double>(restHundredths) / 100.0, 2), "с");
    }
    return text;
}

std::string PlaceText(double metres) {
    const double centimetres = std::round(metres * 100.0);
    if (std::fabs(centimetres) >= PlaceInKilometresFrom * 100.0) {
        return DecimalText(metres / 1000.0, 2) + " км";
    }
    return DecimalText(centimetres / 100.0, 2) + " м";
}

} // namespace velitra
