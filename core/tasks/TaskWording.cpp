// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

#include <utility>

// The words of tasks and solutions: animals' names and pronouns, measures,
// the givens, what the answer must be, conversions written out.

namespace velitra {

namespace {

std::string GivenText(const TGiven& given) {
    return given.Symbol + " = " + MeasureText(given.Value);
}

// "Дано: v = 500 м/хв, t = 3 хв": the one way the givens are written, in
// the solution and on the key.
std::string GivenValues(const std::vector<TGiven>& givens) {
    std::string text;
    for (std::size_t i = 0; i < givens.size(); ++i) {
        text += (i == 0 ? "" : ", ") + GivenText(givens[i]);
    }
    return text;
}

std::string GivensLine(const std::vector<TGiven>& givens) {
    return "Дано: " + GivenValues(givens);
}

} // namespace

namespace task_parts {

std::string Name(int animal) {
    return std::string(Animal(animal).Name);
}

std::string Pronoun(int animal) {
    return AnimalWords(animal).Feminine ? "вона" : "він";
}

std::string Text(const TMeasure& measure) {
    return MeasureText(measure);
}

std::string AnswerDemand(const TMeasure& answer) {
    return "Відповідь дайте " + std::string(Info(answer.Unit).InUnit) + " " +
           std::string(RoundingText(RoundingOf(answer.Number))) + ".";
}

std::string ConversionText(const std::string& symbol, const TMeasure& from, const TMeasure& to) {
    std::string factors;
    const auto factor = [&factors](TRatio ratio) {
        if (ratio.Num == ratio.Den) {
            return;
        }
        factors += ratio.Den == 1 ? " · " + std::to_string(ratio.Num)
                   : ratio.Num == 1
                       ? " / " + std::to_string(ratio.Den)
                       : " · " + std::to_string(ratio.Num) + " / " + std::to_string(ratio.Den);
    };
    const TUnitInfo& a = Info(from.Unit);
    const TUnitInfo& b = Info(to.Unit);
    if (a.Quantity == TQuantity::Speed) {
        factor(Info(a.Distance).Size / Info(b.Distance).Size);
        factor(Info(b.Time).Size / Info(a.Time).Size);
    } else {
        factor(a.Size / b.Size);
    }
    return symbol + " = " + Text(from) + " = " + DecimalText(from.Number) + factors + " " +
           std::string(b.Name) + " = " + Text(to);
}

std::string AnswerLine(const std::string& symbol, const TMeasure& answer) {
    return "Відповідь: " + symbol + " = " + Text(answer) + ".";
}

std::string RelationText(TUnit a, TUnit b) {
    if (Info(b).Size < Info(a).Size) {
        std::swap(a, b);
    }
    const TRatio times = Info(b).Size / Info(a).Size;
    return "1 " + std::string(UnitName(b)) + " = " + std::to_string(times.Num) + " " +
           std::string(UnitName(a));
}

std::vector<std::string> SolutionStart(const std::vector<TGiven>& givens, const std::string& asked,
                                       const std::string& formula) {
    return {GivensLine(givens), "Знайти: " + asked, "Розв’язання: " + formula};
}

} // namespace task_parts

std::string GivensText(const TTask& task) {
    return GivensLine(task.Givens);
}

std::string GivenValuesText(const TTask& task) {
    return GivenValues(task.Givens);
}

std::string_view TaskKindText(TTaskKind kind) {
    switch (kind) {
    case TTaskKind::Distance:
        return "шлях";
    case TTaskKind::Time:
        return "час";
    case TTaskKind::Speed:
        return "швидкість";
    case TTaskKind::Conversion:
        return "переведення одиниць";
    case TTaskKind::DistanceMixed:
        return "шлях, різні одиниці";
    case TTaskKind::WhoFurther:
        return "хто далі";
    case TTaskKind::AverageSpeed:
        return "середня швидкість";
    case TTaskKind::GraphSpeed:
        return "швидкість за графіком";
    case TTaskKind::Toward:
        return "назустріч";
    case TTaskKind::CatchUp:
        return "наздоганяння";
    case TTaskKind::GraphStop:
        return "графік із зупинкою";
    case TTaskKind::AverageWithRest:
        return "середня з відпочинком";
    case TTaskKind::RelayEqualDistances:
        return "середня, рівні відрізки";
    case TTaskKind::CoordinateVsPath:
        return "координата і шлях";
    case TTaskKind::MeetingOnChart:
        return "зустріч за графіком";
    case TTaskKind::AreaUnderVt:
        return "площа під v(t)";
    case TTaskKind::LateStart:
        return "пізній старт";
    case TTaskKind::WhichFaster:
        break;
    }
    return "хто швидший за графіком";
}

std::string_view RoundingShortText(TRounding rounding) {
    return RoundingText(rounding).substr(std::string_view("з точністю ").size());
}

std::string AnswerText(const TTask& task) {
    const std::string value = task.Asked + " = " + MeasureText(task.Answer);
    if (task.RightOption < 0) {
        return value;
    }
    return task.Options.at(static_cast<std::size_t>(task.RightOption)) + "; " + value;
}

} // namespace velitra
