// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Inside the tasks library only: what reading a class code needs to know of
// its characters, as Unicode code points, from Qt's own Unicode tables (the
// same on every system, with no ICU).

#include <optional>
#include <string>
#include <string_view>

namespace velitra::task_parts {

// The characters of UTF-8 text read strictly (no overlong forms, no
// surrogates, nothing above U+10FFFF), every format character (Unicode's
// category Cf: the soft hyphen, bidirectional marks, overrides and
// isolates, joiners, zero-width spaces, the byte-order mark) dropped as
// nothing anyone sees, and composed (NFC), so that a letter typed as a base
// and a combining accent is the one letter; nothing for text that is not
// UTF-8.
std::optional<std::u32string> ReadCharacters(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view characters);
// Unicode's separators and the spaces among the controls (tab, line ends).
bool IsSpace(char32_t c);
// A control character, or the replacement character that stands for text
// that could not be read: not part of any code on a board.
bool IsUnreadable(char32_t c);
// The typographic dashes (Unicode's category Pd) and the minus sign, taken
// as "-".
bool IsDash(char32_t c);
// What a class code's tasks are drawn from: the characters in their
// compatibility form (NFKC: full-width "７" is "7"), case-folded, without
// spaces, the small Latin letters that look like Cyrillic ones taken as
// those ("b" as "в").
std::u32string KeyCharacters(std::u32string_view shown);

} // namespace velitra::task_parts
