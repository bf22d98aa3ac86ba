// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/ClassCodeLetters.h"

#include <array>
#include <utility>

// The letters of a class code: UTF-8 read strictly, the spaces, dashes and
// invisible characters, composition, lower case and Latin look-alikes.

namespace velitra::task_parts {

namespace {

void AppendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

struct TComposition {
    char32_t Base;
    char32_t Mark;
    char32_t Composed;
};

// Unicode's canonical compositions for the letters a Ukrainian or Latin
// keyboard (or a text copied from a web page) may give as a letter and a
// combining accent.
constexpr TComposition Compositions[] = {
    // Cyrillic
    {U'И', 0x0306, U'Й'},
    {U'и', 0x0306, U'й'},
    {U'І', 0x0308, U'Ї'},
    {U'і', 0x0308, U'ї'},
    {U'Е', 0x0308, U'Ё'},
    {U'е', 0x0308, U'ё'},
    {U'У', 0x0306, U'Ў'},
    {U'у', 0x0306, U'ў'},
    {U'Е', 0x0300, U'Ѐ'},
    {U'е', 0x0300, U'ѐ'},
    {U'И', 0x0300, U'Ѝ'},
    {U'и', 0x0300, U'ѝ'},
    {U'Г', 0x0301, U'Ѓ'},
    {U'г', 0x0301, U'ѓ'},
    {U'К', 0x0301, U'Ќ'},
    {U'к', 0x0301, U'ќ'},
    // grave
    {U'A', 0x0300, U'À'},
    {U'E', 0x0300, U'È'},
    {U'I', 0x0300, U'Ì'},
    {U'O', 0x0300, U'Ò'},
    {U'U', 0x0300, U'Ù'},
    {U'a', 0x0300, U'à'},
    {U'e', 0x0300, U'è'},
    {U'i', 0x0300, U'ì'},
    {U'o', 0x0300, U'ò'},
    {U'u', 0x0300, U'ù'},
    // acute
    {U'A', 0x0301, U'Á'},
    {U'E', 0x0301, U'É'},
    {U'I', 0x0301, U'Í'},
    {U'O', 0x0301, U'Ó'},
    {U'U', 0x0301, U'Ú'},
    {U'Y', 0x0301, U'Ý'},
    {U'a', 0x0301, U'á'},
    {U'e', 0x0301, U'é'},
    {U'i', 0x0301, U'í'},
    {U'o', 0x0301, U'ó'},
    {U'u', 0x0301, U'ú'},
    {U'y', 0x0301, U'ý'},
    {U'C', 0x0301, U'Ć'},
    {U'c', 0x0301, U'ć'},
    {U'N', 0x0301, U'Ń'},
    {U'n', 0x0301, U'ń'},
    {U'S', 0x0301, U'Ś'},
    {U's', 0x0301, U'ś'},
    {U'Z', 0x0301, U'Ź'},
    {U'z', 0x0301, U'ź'},
    {U'L', 0x0301, U'Ĺ'},
    {U'l', 0x0301, U'ĺ'},
    {U'R', 0x0301, U'Ŕ'},
    {U'r', 0x0301, U'ŕ'},
    // circumflex
    {U'A', 0x0302, U'Â'},
    {U'E', 0x0302, U'Ê'},
    {U'I', 0x0302, U'Î'},
    {U'O', 0x0302, U'Ô'},
    {U'U', 0x0302, U'Û'},
    {U'a', 0x0302, U'â'},
    {U'e', 0x0302, U'ê'},
    {U'i', 0x0302, U'î'},
    {U'o', 0x0302, U'ô'},
    {U'u', 0x0302, U'û'},
    // tilde
    {U'A', 0x0303, U'Ã'},
    {U'N', 0x0303, U'Ñ'},
    {U'O', 0x0303, U'Õ'},
    {U'a', 0x0303, U'ã'},
    {U'n', 0x0303, U'ñ'},
    {U'o', 0x0303, U'õ'},
    // diaeresis
    {U'A', 0x0308, U'Ä'},
    {U'E', 0x0308, U'Ë'},
    {U'I', 0x0308, U'Ï'},
    {U'O', 0x0308, U'Ö'},
    {U'U', 0x0308, U'Ü'},
    {U'Y', 0x0308, U'Ÿ'},
    {U'a', 0x0308, U'ä'},
    {U'e', 0x0308, U'ë'},
    {U'i', 0x0308, U'ï'},
    {U'o', 0x0308, U'ö'},
    {U'u', 0x0308, U'ü'},
    {U'y', 0x0308, U'ÿ'},
    // ring above
    {U'A', 0x030A, U'Å'},
    {U'a', 0x030A, U'å'},
    {U'U', 0x030A, U'Ů'},
    {U'u', 0x030A, U'ů'},
    // caron
    {U'C', 0x030C, U'Č'},
    {U'c', 0x030C, U'č'},
    {U'D', 0x030C, U'Ď'},
    {U'd', 0x030C, U'ď'},
    {U'E', 0x030C, U'Ě'},
    {U'e', 0x030C, U'ě'},
    {U'N', 0x030C, U'Ň'},
    {U'n', 0x030C, U'ň'},
    {U'R', 0x030C, U'Ř'},
    {U'r', 0x030C, U'ř'},
    {U'S', 0x030C, U'Š'},
    {U's', 0x030C, U'š'},
    {U'T', 0x030C, U'Ť'},
    {U't', 0x030C, U'ť'},
    {U'Z', 0x030C, U'Ž'},
    {U'z', 0x030C, U'ž'},
    // cedilla
    {U'C', 0x0327, U'Ç'},
    {U'c', 0x0327, U'ç'},
};

// Small Latin letters whose capitals look like Cyrillic ones, and those.
constexpr std::array<std::pair<char32_t, char32_t>, 14> LookAlikes{{
    {U'a', U'а'},
    {U'b', U'в'},
    {U'c', U'с'},
    {U'e', U'е'},
    {U'h', U'н'},
    {U'i', U'і'},
    {U'ï', U'ї'},
    {U'k', U'к'},
    {U'm', U'м'},
    {U'o', U'о'},
    {U'p', U'р'},
    {U't', U'т'},
    {U'x', U'х'},
    {U'y', U'у'},
}};

} // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(pos);
        int length = 0;
        char32_t point = 0;
        char32_t least = 0; // the smallest code point that needs this many bytes
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - pos < static_cast<std::size_t>(length)) {
            return std::nullopt;
        }
        for (int i = 1; i < length; ++i) {
            const unsigned char next = byte(pos + static_cast<std::size_t>(i));
            if ((next & 0xC0u) != 0x80u) {
                return std::nullopt;
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return std::nullopt;
        }
        decoded += point;
        pos += static_cast<std::size_t>(length);
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view points) {
    std::string text;
    for (const char32_t point : points) {
        AppendUtf8(text, point);
    }
    return text;
}

bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsInvisible(char32_t c) {
    return c == 0x200B || c == 0x2060 || c == 0xFEFF;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsDash(char32_t c) {
    return (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE58 || c == 0xFE63 || c == 0xFF0D;
}

std::optional<char32_t> Compose(char32_t base, char32_t mark) {
    for (const TComposition& entry : Compositions) {
        if (entry.Base == base && entry.Mark == mark) {
            return entry.Composed;
        }
    }
    return std::nullopt;
}

char32_t LowerCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c == 0x178) {
        return 0xFF; // Ÿ
    }
    // Latin Extended-A pairs capitals with the small letter after them: from
    // Ā to ķ on even code points, from Ĺ to ň on odd ones, from Ŋ to ŷ on
    // even ones again, and from Ź to ž on odd ones.
    const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenPairs && c % 2 == 0) || (oddPairs && c % 2 == 1)) {
        return c + 1;
    }
    if (c == 0x490) {
        return 0x491; // Ґ
    }
    return c;
}

char32_t CyrillicLookAlike(char32_t c) {
    for (const auto& [latin, cyrillic] : LookAlikes) {
        if (latin == c) {
            return cyrillic;
        }
    }
    return c;
}

} // namespace velitra::task_parts
