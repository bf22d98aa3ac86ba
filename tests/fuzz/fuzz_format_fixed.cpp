// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any double, width and count of decimals: the text agrees with the exact
// decimal value of the double, or the call is refused when out of range.

#include "FuzzSupport.h"
#include "NumberText.h"
#include "tests/NumberReference.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <stdexcept>
#include <string>

namespace {

std::string Expected(double value, int width, int decimals) {
    if (std::isfinite(value)) {
        return velitra::reference::ReferenceFormat(value, width, decimals);
    }
    std::string text =
        std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "NAN" : "INF");
    return std::string(static_cast<std::size_t>(std::max(0, width - int(text.size()))), ' ') + text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Every bit pattern: subnormals, infinities and NaNs too.
    const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Mostly widths and decimals near the accepted range, sometimes any int.
    const bool anyInt = input.ConsumeBool();
    const int width = anyInt ? input.ConsumeIntegral<int>()
                             : input.ConsumeIntegralInRange(-2, velitra::MaxFixedWidth + 2);
    const int decimals = anyInt ? input.ConsumeIntegral<int>()
                                : input.ConsumeIntegralInRange(-2, velitra::MaxFixedDecimals + 2);

    const bool inRange = width >= 0 && width <= velitra::MaxFixedWidth && decimals >= 0 &&
                         decimals <= velitra::MaxFixedDecimals;
    try {
        const std::string actual = velitra::FormatFixed(value, width, decimals);
        FUZZ_CHECK(inRange, "width " + std::to_string(width) + " and " + std::to_string(decimals) +
                                " decimals were not refused");
        const std::string expected = Expected(value, width, decimals);
        FUZZ_CHECK(actual == expected, "\"" + actual + "\", expected \"" + expected + "\"");
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!inRange, "width " + std::to_string(width) + " and " + std::to_string(decimals) +
                                 " decimals were refused");
    }
    return 0;
}
