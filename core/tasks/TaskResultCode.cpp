// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/ClassCodeLetters.h"
#include "tasks/TaskRandom.h"
#include "tasks/TaskResults.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>

// The result code: the register number, the attempt and the outcomes as one
// whole number, with a check of the class code and the version beside
// them, shuffled over the whole range and written in the alphabet's 29
// characters, then a check character.

namespace velitra {

using namespace task_parts;

namespace {

constexpr std::string_view Alphabet = "23456789ACDEFGHJKLMNPQRTUVWXY";
constexpr std::int64_t Base = 29; // Alphabet's size, a prime
constexpr int DataCharacters = ResultCodeLength - 1;

constexpr std::int64_t Power(std::int64_t base, int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= base;
    }
    return power;
}

// Every number the nine data characters write: 29⁹, about 1.5 · 10¹³.
constexpr std::int64_t CodeRange = Power(Base, DataCharacters);
constexpr std::int64_t OutcomePatterns = Power(3, TasksPerSet);
// Every register number, attempt and outcome pattern.
constexpr std::int64_t PayloadRange = std::int64_t{MaxPupils} * MaxCodedAttempt * OutcomePatterns;
// The check of the class code and the version: about 190 000 values, so a
// code made up at random passes one time in that many.
constexpr std::int64_t CheckRange = CodeRange / PayloadRange;
static_assert(CheckRange > 100000, "too little room for the class code's check");
// The shuffle: a multiplier prime to 29, so each number has one image.
constexpr std::int64_t Shuffle = 7385911543219;
static_assert(Shuffle % Base != 0 && Shuffle < CodeRange);

// a · b modulo CodeRange, which is below 2⁴⁴: doubling keeps every sum in 64 bits.
std::int64_t TimesModulo(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    for (a %= CodeRange; b > 0; b >>= 1) {
        if (b & 1) {
            product = (product + a) % CodeRange;
        }
        a = (a * 2) % CodeRange;
    }
    return product;
}

std::int64_t ShuffleInverse() {
    // The extended Euclidean algorithm on CodeRange and the multiplier.
    std::int64_t r0 = CodeRange, r1 = Shuffle, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        std::tie(r0, r1) = std::pair{r1, r0 - q * r1};
        std::tie(t0, t1) = std::pair{t1, t0 - q * t1};
    }
    return t0 < 0 ? t0 + CodeRange : t0;
}

std::int64_t Check(const TClassCode& code, int pupil, int version, std::int64_t payload) {
    const std::string bound = std::string(1, '\0') + std::to_string(pupil) + std::string(1, '\0') +
                              std::to_string(version) + std::string(1, '\0') +
                              std::to_string(payload);
    return static_cast<std::int64_t>(Fnv1a64(bound, Fnv1a64(code.Key)) %
                                     static_cast<std::uint64_t>(CheckRange));
}

// The check character's value: the weighted sum of all ten, weights 1 to
// 10, is then a multiple of 29. 3 is 10's inverse modulo 29.
std::int64_t CheckCharacter(const std::array<std::int64_t, ResultCodeLength>& values) {
    std::int64_t sum = 0;
    for (int i = 0; i < DataCharacters; ++i) {
        sum += (i + 1) * values[static_cast<std::size_t>(i)];
    }
    return ((Base - sum % Base) * 3) % Base;
}

// The alphabet as typed characters are compared with it: each in the form
// a class code's key takes (case-folded, Latin look-alikes as the Cyrillic
// letters), so "а" typed on a Cyrillic layout is "A".
const std::array<std::u32string, Base>& AlphabetKeys() {
    static const std::array<std::u32string, Base> keys = [] {
        std::array<std::u32string, Base> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = KeyCharacters(std::u32string(1, static_cast<char32_t>(Alphabet[i])));
        }
        return made;
    }();
    return keys;
}

} // namespace

std::string EncodeResult(const TClassCode& code, const TPupilResult& result) {
    if (result.Pupil < 1 || result.Pupil > MaxPupils || result.Attempt < 1 || result.Version < 1 ||
        result.Version > GeneratorVersion ||
        result.Outcomes.size() != static_cast<std::size_t>(TasksPerSet)) {
        throw std::invalid_argument("no result code for this result");
    }
    std::int64_t pattern = 0;
    for (const TOutcome outcome : result.Outcomes) {
        pattern = pattern * 3 + static_cast<std::int64_t>(outcome);
    }
    const int attempt = std::min(result.Attempt, MaxCodedAttempt);
    const std::int64_t payload =
        ((std::int64_t{result.Pupil} - 1) * MaxCodedAttempt + attempt - 1) * OutcomePatterns +
        pattern;
    const std::int64_t whole =
        Check(code, result.Pupil, result.Version, payload) * PayloadRange + payload;
    std::int64_t shuffled = TimesModulo(whole, Shuffle);
    std::array<std::int64_t, ResultCodeLength> values{};
    for (int i = DataCharacters - 1; i >= 0; --i) {
        values[static_cast<std::size_t>(i)] = shuffled % Base;
        shuffled /= Base;
    }
    values.back() = CheckCharacter(values);
    std::string text;
    std::size_t next = 0;
    for (const int group : ResultCodeGroups) {
        text += text.empty() ? "" : "-";
        for (int i = 0; i < group; ++i, ++next) {
            text += Alphabet[static_cast<std::size_t>(values[next])];
        }
    }
    return text;
}

TResultCodeReading DecodeResult(const TClassCode& code, int pupil, std::string_view text) {
    TResultCodeReading reading;
    const std::optional<std::u32string> characters = ReadCharacters(text);
    if (!characters) {
        reading.Problem = TResultCodeProblem::WrongCharacter;
        return reading;
    }
    std::vector<std::int64_t> values;
    for (const char32_t c : *characters) {
        if (IsSpace(c) || IsDash(c)) {
            continue;
        }
        const std::u32string key = KeyCharacters(std::u32string(1, c));
        const auto& keys = AlphabetKeys();
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) {
            reading.Problem = TResultCodeProblem::WrongCharacter;
            reading.Character = EncodeUtf8(std::u32string(1, c));
            return reading;
        }
        values.push_back(found - keys.begin());
    }
    if (values.empty()) {
        reading.Problem = TResultCodeProblem::Empty;
        return reading;
    }
    if (values.size() != static_cast<std::size_t>(ResultCodeLength)) {
        reading.Problem = TResultCodeProblem::WrongLength;
        reading.CharacterCount = static_cast<int>(values.size());
        return reading;
    }
    std::array<std::int64_t, ResultCodeLength> digits{};
    std::copy(values.begin(), values.end(), digits.begin());
    if (CheckCharacter(digits) != digits.back()) {
        reading.Problem = TResultCodeProblem::Mistyped;
        return reading;
    }
    std::int64_t shuffled = 0;
    for (int i = 0; i < DataCharacters; ++i) {
        shuffled = shuffled * Base + digits[static_cast<std::size_t>(i)];
    }
    static const std::int64_t inverse = ShuffleInverse();
    const std::int64_t whole = TimesModulo(shuffled, inverse);
    const std::int64_t payload = whole % PayloadRange;
    const std::int64_t check = whole / PayloadRange;
    std::int64_t pattern = payload % OutcomePatterns;
    const std::int64_t pupilAndAttempt = payload / OutcomePatterns;
    TPupilResult result;
    result.Pupil = static_cast<int>(pupilAndAttempt / MaxCodedAttempt) + 1;
    result.Attempt = static_cast<int>(pupilAndAttempt % MaxCodedAttempt) + 1;
    result.Outcomes.assign(static_cast<std::size_t>(TasksPerSet), TOutcome::Wrong);
    for (int i = TasksPerSet - 1; i >= 0; --i) {
        result.Outcomes[static_cast<std::size_t>(i)] = static_cast<TOutcome>(pattern % 3);
        pattern /= 3;
    }
    for (int version = 1; version <= GeneratorVersion; ++version) {
        if (check == Check(code, result.Pupil, version, payload)) {
            result.Version = version;
            reading.Result = result;
            if (result.Pupil != pupil) {
                reading.Problem = TResultCodeProblem::OtherPupil;
                reading.CodePupil = result.Pupil;
            }
            return reading;
        }
    }
    reading.Problem = TResultCodeProblem::OtherClass;
    return reading;
}

std::string ResultCodeProblemText(const TResultCodeReading& reading) {
    switch (reading.Problem) {
    case TResultCodeProblem::None:
        return {};
    case TResultCodeProblem::Empty:
        return "Немає коду";
    case TResultCodeProblem::WrongLength:
        return "Код має " + std::to_string(ResultCodeLength) + " символів, а тут " +
               std::to_string(reading.CharacterCount);
    case TResultCodeProblem::WrongCharacter:
        return reading.Character.empty() ? "У коді є символ, якого в кодах немає"
                                         : "Символу «" + reading.Character + "» у кодах немає";
    case TResultCodeProblem::Mistyped:
        return "У коді помилка: якийсь символ переписано не так";
    case TResultCodeProblem::OtherClass:
        return "Код не з цього класу (або з іншої версії генератора задач)";
    case TResultCodeProblem::OtherPupil:
        break;
    }
    return "Це код учня № " + std::to_string(reading.CodePupil);
}

} // namespace velitra
