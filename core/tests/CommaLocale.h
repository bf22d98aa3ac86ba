// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QTest>
#include <clocale>
#include <locale>
#include <string>

namespace velitra::testing {

// While it lives, a locale whose decimal mark is a comma, as a Ukrainian
// desktop's is: the C library's (VELITRA_COMMA_LOCALE) and, where the C++
// library has named locales, the C++ one too (VELITRA_CXX_COMMA_LOCALE).
// The locales before it come back at its end. Check Active() first.
class CommaLocale {
  public:
    CommaLocale() {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        restore_ = previous ? previous : "C";
        active_ = std::setlocale(LC_ALL, VELITRA_COMMA_LOCALE) != nullptr;
        const std::string cxxLocale = VELITRA_CXX_COMMA_LOCALE;
        if (active_ && !cxxLocale.empty()) {
            std::locale::global(std::locale(cxxLocale));
        }
    }
    ~CommaLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, restore_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // True once the locale is in force and writes a decimal comma.
    bool Active() const { return active_ && std::string(std::localeconv()->decimal_point) == ","; }

  private:
    std::string restore_;
    bool active_ = false;
};

} // namespace velitra::testing
