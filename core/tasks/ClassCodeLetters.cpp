// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/ClassCodeLetters.h"

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <utility>

// The letters of a class code: UTF-8 read strictly, the format characters
// dropped, the spaces and dashes, normalisation, case folding and the Latin
// look-alikes.

namespace velitra::task_parts {

namespace {

// The small Latin letters a pupil on a Latin layout types for the Cyrillic
// ones they look like.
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

char32_t CyrillicLookAlike(char32_t c) {
    for (const auto& [latin, cyrillic] : LookAlikes) {
        if (latin == c) {
            return cyrillic;
        }
    }
    return c;
}

QString FromCharacters(std::u32string_view characters) {
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::u32string ToCharacters(const QString& text) {
    const QList<uint> points = text.toUcs4();
    return {points.begin(), points.end()};
}

} // namespace

std::optional<std::u32string> ReadCharacters(std::string_view utf8) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }
    std::u32string seen;
    for (const char32_t c : ToCharacters(decoded)) {
        if (QChar::category(c) != QChar::Other_Format) {
            seen += c;
        }
    }
    return ToCharacters(FromCharacters(seen).normalized(QString::NormalizationForm_C));
}

std::string EncodeUtf8(std::u32string_view characters) {
    return FromCharacters(characters).toStdString();
}

bool IsSpace(char32_t c) {
    return QChar::isSpace(c);
}

bool IsUnreadable(char32_t c) {
    return QChar::category(c) == QChar::Other_Control || c == QChar::ReplacementCharacter;
}

bool IsDash(char32_t c) {
    return QChar::category(c) == QChar::Punctuation_Dash || c == U'\u2212';
}

std::u32string KeyCharacters(std::u32string_view shown) {
    const QString folded =
        FromCharacters(shown).normalized(QString::NormalizationForm_KC).toCaseFolded();
    std::u32string key;
    for (const char32_t c : ToCharacters(folded)) {
        if (!IsSpace(c)) {
            key += CyrillicLookAlike(c);
        }
    }
    return key;
}

} // namespace velitra::task_parts
