// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any text typed into a time field is read exactly as the grammar says.

#include "FuzzSupport.h"
#include "NumberText.h"
#include "tests/NumberReference.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reference's regular expression recurses once a character; a time
    // field holds a few characters, so longer texts add nothing.
    if (size > 64) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto actual = velitra::ReadWholeNumber(text);
    const auto expected = velitra::reference::ReferenceRead(text);
    FUZZ_CHECK(actual == expected,
               "\"" + text + "\" read as " + (actual ? std::to_string(*actual) : "failure") +
                   ", expected " + (expected ? std::to_string(*expected) : "failure"));
    return 0;
}
