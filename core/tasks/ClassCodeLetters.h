// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Inside the tasks library only: what reading a class code needs to know of
// its characters, as Unicode code points.

#include <optional>
#include <string>
#include <string_view>

namespace velitra::task_parts {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view points);
// Unicode's white space (property White_Space).
bool IsSpace(char32_t c);
// Zero-width space, word joiner and the byte-order mark: nothing to see.
bool IsInvisible(char32_t c);
bool IsControl(char32_t c);
// The typographic dashes and minus signs taken as "-".
bool IsDash(char32_t c);
// The one letter a letter and a combining accent make, where Unicode has one
// a keyboard may give (NFC).
std::optional<char32_t> Compose(char32_t base, char32_t mark);
// Lower case for the letters a class code may hold: Latin (Basic, Latin-1
// and Extended-A) and Cyrillic.
char32_t LowerCase(char32_t c);
// The Cyrillic letter a small Latin one looks like, or the letter itself.
char32_t CyrillicLookAlike(char32_t c);

} // namespace velitra::task_parts
