// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "race/Motion.h"
#include "race/tests/RaceFixtures.h"
#include "tasks/Tasks.h"
#include "tasks/tests/TaskFixtures.h"

#include <QTest>
#include <cmath>
#include <map>
#include <set>

using namespace velitra;
using velitra::testing::Fixture;
using velitra::testing::Metres;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TTaskKind)
Q_DECLARE_METATYPE(velitra::TUnit)
Q_DECLARE_METATYPE(velitra::TVerdict)
Q_DECLARE_METATYPE(velitra::TRounding)
Q_DECLARE_METATYPE(velitra::TMeasure)
Q_DECLARE_METATYPE(velitra::TTask)

namespace {

// The units' sizes written out again, apart from the generator's own
// table: metres, seconds, metres per second.
double UnitSize(TUnit unit) {
    switch (unit) {
    case TUnit::Metre:
    case TUnit::Second:
    case TUnit::MetrePerSecond:
        return 1.0;
    case TUnit::Kilometre:
        return 1000.0;
    case TUnit::Minute:
        return 60.0;
    case TUnit::Hour:
        return 3600.0;
    case TUnit::MetrePerMinute:
        return 1.0 / 60.0;
    case TUnit::KilometrePerHour:
        break;
    }
    return 1000.0 / 3600.0;
}

// A given in metres, seconds or metres per second, by its symbol.
double Base(const TTask& task, const std::string& symbol) {
    for (const TGiven& given : task.Givens) {
        if (given.Symbol == symbol) {
            return given.Value.Number.Value() * UnitSize(given.Value.Unit);
        }
    }
    throw std::logic_error("no given " + symbol);
}

// The answer worked out from the givens alone, in metres, seconds or metres
// per second: the formulas a pupil uses, and for the meetings the race
// model's FindMeetings on the animals the task names.
double Recomputed(const TTask& task) {
    switch (task.Kind) {
    case TTaskKind::Distance:
    case TTaskKind::DistanceMixed:
        return Base(task, "v") * Base(task, "t");
    case TTaskKind::Time:
        return Base(task, "s") / Base(task, "v");
    case TTaskKind::Speed:
        return Base(task, "s") / Base(task, "t");
    case TTaskKind::Conversion:
        return Base(task, "v");
    case TTaskKind::WhoFurther:
        return std::fabs(Base(task, "v₁") - Base(task, "v₂")) * Base(task, "t");
    case TTaskKind::AverageSpeed:
        return (Base(task, "v₁") * Base(task, "t₁") + Base(task, "v₂") * Base(task, "t₂")) /
               (Base(task, "t₁") + Base(task, "t₂"));
    case TTaskKind::GraphSpeed:
        return std::fabs(Base(task, "x") - Base(task, "x₀")) / Base(task, "t");
    case TTaskKind::Toward:
    case TTaskKind::CatchUp:
        break;
    }
    const TRace race{{task.Race[0].Animal, 0.0, TDirection::Right},
                     {task.Race[1].Animal, Base(task, "l"),
                      task.Kind == TTaskKind::Toward ? TDirection::Left : TDirection::Right}};
    const std::vector<TMeeting> meetings = FindMeetings(race);
    if (meetings.size() != 1) {
        throw std::logic_error("the two animals do not meet once");
    }
    return task.Asked == "t" ? meetings.front().Time : meetings.front().Place;
}

TRounding RoundingOfAnswer(TMeasure answer) {
    if (answer.Number.Hundredths % 100 == 0) {
        return TRounding::Whole;
    }
    return answer.Number.Hundredths % 10 == 0 ? TRounding::Tenths : TRounding::Hundredths;
}

bool IsTableSpeed(double metresPerSecond) {
    for (const TAnimal& animal : AnimalTable) {
        if (std::fabs(animal.Speed / 60.0 - metresPerSecond) < 1e-9) {
            return true;
        }
    }
    return false;
}

// 200 class codes like those on school boards.
std::vector<TClassCode> ManyCodes() {
    static const char* letters[] = {"А", "Б", "В", "Г", "Д", "Е", "Є", "Ж"};
    std::vector<TClassCode> codes;
    for (int i = 0; i < 200; ++i) {
        const std::string code = std::to_string(5 + i % 7) + "-" + letters[i / 7 % 8] +
                                 (i < 56 ? "" : " " + std::to_string(i / 56));
        codes.push_back(ReadClassCode(code).Code);
    }
    return codes;
}

// A task of two motions whose slips the checking looks for: its kind, its
// givens, what is asked and its answer.
TTask TwoMotions(TTaskKind kind, std::vector<TGiven> givens, const char* asked, TMeasure answer) {
    TTask task = Fixture(answer, RoundingOfAnswer(answer));
    task.Kind = kind;
    task.Givens = std::move(givens);
    task.Asked = std::string(asked);
    return task;
}

// A number as a pupil would type it: up to six decimals, trailing zeros dropped.
QString Typed(double value) {
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith('0')) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    return text;
}

QString Describe(const TTask& task, const std::string& code, int pupil) {
    return Text(code) + " № " + QString::number(pupil) + ": " + Text(GivensText(task)) + " → " +
           Text(AnswerText(task));
}

} // namespace

class TestTasks : public QObject {
    Q_OBJECT

    struct TSet {
        std::string Code;
        int Pupil;
        std::vector<TTask> Tasks;
    };
    std::vector<TSet> sets_;

  private slots:
    // 200 codes × 40 pupils, made once; the texts are dropped to save
    // memory, the numbers kept.
    void initTestCase() {
        for (const TClassCode& code : ManyCodes()) {
            for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
                std::vector<TTask> tasks = MakeTaskSet(code, pupil);
                for (TTask& task : tasks) {
                    task.Question.clear();
                    task.Solution.clear();
                }
                sets_.push_back({code.Shown, pupil, std::move(tasks)});
            }
        }
    }

    void everyKindRecomputes_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<TTaskKind>("kind");
        QTest::newRow("distance") << 0 << TTaskKind::Distance;
        QTest::newRow("time") << 1 << TTaskKind::Time;
        QTest::newRow("speed") << 2 << TTaskKind::Speed;
        QTest::newRow("conversion") << 3 << TTaskKind::Conversion;
        QTest::newRow("distance, mixed units") << 4 << TTaskKind::DistanceMixed;
        QTest::newRow("who gets further") << 5 << TTaskKind::WhoFurther;
        QTest::newRow("average speed") << 6 << TTaskKind::AverageSpeed;
        QTest::newRow("speed from a graph") << 7 << TTaskKind::GraphSpeed;
        QTest::newRow("toward each other") << 8 << TTaskKind::Toward;
        QTest::newRow("catching up") << 9 << TTaskKind::CatchUp;
    }
    // For every set: the kind at its place; the answer, worked out from the
    // givens by another path, the stated one within the stated rounding and
    // itself a number with at most two decimals in the unit asked; no time
    // zero or negative; every speed a speed of the table.
    void everyKindRecomputes() {
        QFETCH(int, position);
        QFETCH(TTaskKind, kind);
        for (const TSet& set : sets_) {
            QCOMPARE(int(set.Tasks.size()), TasksPerSet);
            const TTask& task = set.Tasks[std::size_t(position)];
            const QString what = Describe(task, set.Code, set.Pupil);
            QCOMPARE(task.Kind, kind);
            const double expected = Recomputed(task) / UnitSize(task.Answer.Unit);
            const double halfStep = 0.5 * std::pow(10.0, -RoundingDecimals(task.Rounding));
            QVERIFY2(std::fabs(expected - task.Answer.Number.Value()) <= halfStep,
                     qPrintable(what));
            QVERIFY2(std::fabs(expected * 100 - std::round(expected * 100)) < 1e-6,
                     qPrintable(what));
            QVERIFY2(task.Answer.Number.Hundredths > 0, qPrintable(what));
            for (const TGiven& given : task.Givens) {
                const double base = given.Value.Number.Value() * UnitSize(given.Value.Unit);
                const TQuantity quantity = QuantityOf(given.Value.Unit);
                QVERIFY2(quantity != TQuantity::Time || base > 0, qPrintable(what));
                QVERIFY2(quantity != TQuantity::Speed || IsTableSpeed(base), qPrintable(what));
            }
            if (QuantityOf(task.Answer.Unit) == TQuantity::Speed) {
                QVERIFY2(kind == TTaskKind::AverageSpeed ||
                             IsTableSpeed(task.Answer.Number.Value() * UnitSize(task.Answer.Unit)),
                         qPrintable(what));
            }
        }
    }

    // The one to pick is the faster animal, named in the task's order.
    void whoFurtherIsTheFaster() {
        for (const TSet& set : sets_) {
            const TTask& task = set.Tasks[5];
            const bool firstFaster = Base(task, "v₁") > Base(task, "v₂");
            QCOMPARE(task.Options.size(), std::size_t(2));
            QCOMPARE(task.RightOption, firstFaster ? 0 : 1);
        }
    }

    // The chart's line passes the grid crossing the pupil reads, which is
    // what the givens say; the time is read where the chart ends.
    void graphIsReadOffGridLines() {
        for (const TSet& set : sets_) {
            const TTask& task = set.Tasks[7];
            const QString what = Describe(task, set.Code, set.Pupil);
            QVERIFY(task.Chart.has_value());
            QCOMPARE(task.Race.Size(), std::size_t(1));
            const TTaskChart& chart = *task.Chart;
            QVERIFY2(std::count(chart.TimeAxis.Ticks.begin(), chart.TimeAxis.Ticks.end(),
                                chart.ReadTime) == 1,
                     qPrintable(what));
            QVERIFY2(std::count(chart.PlaceAxis.Ticks.begin(), chart.PlaceAxis.Ticks.end(),
                                chart.ReadPlace) == 1,
                     qPrintable(what));
            QVERIFY2(std::count(chart.PlaceAxis.Ticks.begin(), chart.PlaceAxis.Ticks.end(),
                                task.Race[0].Start) == 1,
                     qPrintable(what));
            QCOMPARE(Position(task.Race[0], chart.ReadTime), chart.ReadPlace);
            QCOMPARE(chart.ReadPlace, Base(task, "x"));
            QCOMPARE(task.Race[0].Start, Base(task, "x₀"));
            QCOMPARE(chart.ReadTime, Base(task, "t"));
            QCOMPARE(chart.SpanSeconds, chart.ReadTime);
        }
    }

    void pupilsGetTheirOwnTasks() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        const auto questions = [&code](int pupil) {
            std::vector<std::string> texts;
            for (const TTask& task : MakeTaskSet(code, pupil)) {
                texts.push_back(task.Question);
            }
            return texts;
        };
        QVERIFY(questions(3) != questions(17));
        QCOMPARE(questions(3), questions(3));
        std::set<std::vector<std::string>> all;
        for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
            all.insert(questions(pupil));
        }
        QCOMPARE(int(all.size()), MaxPupils);
        // A code typed otherwise but read the same gives the same tasks.
        QCOMPARE(MakeTaskSet(ReadClassCode(" 7\u2013б\u00A0").Code, 3).front().Question,
                 questions(3).front());
        QVERIFY(MakeTaskSet(ReadClassCode("7-В").Code, 3).front().Question != questions(3).front());
    }

    // Pupil 3 of "7-Б" with generator version 1, as written down once and
    // checked by hand: it changes only with a new version.
    void recordedSet_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("1") << 1
                           << "Бджілка летить зі швидкістю 5 м/с. Який шлях вона пролетить за 45 "
                              "с? Відповідь дайте в метрах з точністю до цілих."
                           << "s = 225 м";
        QTest::newRow("2") << 2
                           << "Слон біжить зі швидкістю 360 м/хв. За який час він подолає 1080 м? "
                              "Відповідь дайте у хвилинах з точністю до цілих."
                           << "t = 3 хв";
        QTest::newRow("3") << 3
                           << "Зайчик за 1,5 хв пробіг 750 м. З якою швидкістю він біг? Відповідь "
                              "дайте в м/хв з точністю до цілих."
                           << "v = 500 м/хв";
        QTest::newRow("4") << 4
                           << "Вовк біжить зі швидкістю 13,2 км/год. Виразіть цю швидкість в інших "
                              "одиницях. Відповідь дайте в м/хв з точністю до цілих."
                           << "v = 220 м/хв";
        QTest::newRow("5") << 5
                           << "Черепаха повзе зі швидкістю 0,48 км/год. Який шлях вона проповзе за "
                              "2 хв? Відповідь дайте в метрах з точністю до цілих."
                           << "s = 16 м";
        QTest::newRow("6") << 6
                           << "Голуб летить зі швидкістю 1500 м/хв, а Зайчик біжить зі швидкістю "
                              "30 км/год. Хто з них подолає більший шлях за 7 хв і на скільки? "
                              "Відповідь дайте в метрах з точністю до цілих."
                           << "Голуб; Δs = 7000 м";
        QTest::newRow("7")
            << 7
            << "Естафету подолали двоє. Спочатку Черепаха повзла 9 хв зі швидкістю 8 м/хв, потім "
               "Страус біг 9 хв зі швидкістю 1320 м/хв. Яка середня швидкість руху на всій "
               "дистанції естафети? Відповідь дайте в м/хв з точністю до цілих."
            << "vсер = 664 м/хв";
        QTest::newRow("8")
            << 8
            << "На графіку показано, як змінювалася з часом координата Метелика. За графіком "
               "визначте, з якою швидкістю він летів. Відповідь дайте в м/с з точністю до цілих."
            << "v = 2 м/с";
        QTest::newRow("9")
            << 9
            << "Голуб і Бджілка рухаються назустріч одне одному. Зараз відстань між ними 10,8 км. "
               "Голуб летить зі швидкістю 1500 м/хв, Бджілка — зі швидкістю 300 м/хв. Через "
               "скільки часу вони зустрінуться? Відповідь дайте у хвилинах з точністю до цілих."
            << "t = 6 хв";
        QTest::newRow("10")
            << 10
            << "Страус і Слон рухаються в один бік. Слон — попереду, на відстані 1440 м від "
               "Страуса. Страус біжить зі швидкістю 1320 м/хв, Слон — зі швидкістю 360 м/хв. На "
               "якій відстані від свого місця старту Страус наздожене Слона? Відповідь дайте в "
               "метрах з точністю до цілих."
            << "s₁ = 1980 м";
    }
    void recordedSet() {
        QFETCH(int, number);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QCOMPARE(GeneratorVersion, 1);
        const std::vector<TTask> tasks = MakeTaskSet(ReadClassCode("7-Б").Code, 3);
        const TTask& task = tasks.at(std::size_t(number - 1));
        QCOMPARE(Text(task.Question), question);
        QCOMPARE(Text(AnswerText(task)), answer);
    }

    // The texts a pupil reads: the apostrophe of Ukrainian print (U+2019)
    // and never the typewriter one; each question a whole sentence that
    // ends with the unit and the rounding asked for.
    void textsAreWholeAndTypeset() {
        for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
            for (const TTask& task : MakeTaskSet(ReadClassCode("9-А").Code, pupil)) {
                QVERIFY2(task.Question.find('\'') == std::string::npos, task.Question.c_str());
                for (const std::string& line : task.Solution) {
                    QVERIFY2(line.find('\'') == std::string::npos, line.c_str());
                }
                const std::string ending = " " + std::string(RoundingText(task.Rounding)) + ".";
                QVERIFY2(task.Question.ends_with(ending), task.Question.c_str());
                QCOMPARE(Text(task.Solution.front()), Text(GivensText(task)));
                QVERIFY(task.Solution.at(2).starts_with("Розв’язання: "));
                QVERIFY(task.Solution.back().starts_with("Відповідь: "));
            }
        }
    }

    void checkAnswer_data() {
        QTest::addColumn<TMeasure>("answer");
        QTest::addColumn<TRounding>("rounding");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TUnit>("unit");
        QTest::addColumn<TVerdict>("verdict");
        const TMeasure metres = Metres(150000); // 1500 м
        const TRounding whole = TRounding::Whole;
        QTest::newRow("right") << metres << whole << "1500" << TUnit::Metre << TVerdict::Right;
        QTest::newRow("plus sign") << metres << whole << "+1500" << TUnit::Metre << TVerdict::Right;
        QTest::newRow("grouped with a space")
            << metres << whole << " 1 500 " << TUnit::Metre << TVerdict::Right;
        QTest::newRow("grouped with a no-break space")
            << metres << whole << "1\u00A0500" << TUnit::Metre << TVerdict::Right;
        QTest::newRow("grouped with a thin space")
            << metres << whole << "1\u202F500" << TUnit::Metre << TVerdict::Right;
        QTest::newRow("decimal comma, zeros")
            << metres << whole << "1500,00" << TUnit::Metre << TVerdict::Right;
        QTest::newRow("kilometres picked")
            << metres << whole << "1500" << TUnit::Kilometre << TVerdict::WrongUnit;
        QTest::newRow("right in kilometres, asked in metres")
            << metres << whole << "1,5" << TUnit::Kilometre << TVerdict::WrongUnit;
        QTest::newRow("a time unit picked")
            << metres << whole << "1500" << TUnit::Minute << TVerdict::WrongUnit;
        QTest::newRow("wrong") << metres << whole << "1400" << TUnit::Metre << TVerdict::Wrong;
        QTest::newRow("negative") << metres << whole << "-1500" << TUnit::Metre << TVerdict::Wrong;
        QTest::newRow("too many digits")
            << metres << whole << "1500000000000000000000" << TUnit::Metre << TVerdict::Wrong;
        QTest::newRow("not a number")
            << metres << whole << "1500 м" << TUnit::Metre << TVerdict::NotANumber;
        QTest::newRow("two separators")
            << metres << whole << "1,500.0" << TUnit::Metre << TVerdict::NotANumber;
        QTest::newRow("sign only")
            << metres << whole << "+" << TUnit::Metre << TVerdict::NotANumber;
        QTest::newRow("empty") << metres << whole << "  " << TUnit::Metre << TVerdict::Empty;
        // з точністю до цілих: the answer itself, never a number that rounds to it.
        QTest::newRow("rounds to the answer")
            << metres << whole << "1499,5" << TUnit::Metre << TVerdict::NotRounded;
        QTest::newRow("one decimal more, below")
            << metres << whole << "1499,49" << TUnit::Metre << TVerdict::NotRounded;
        QTest::newRow("one decimal more, above")
            << metres << whole << "1500,4999" << TUnit::Metre << TVerdict::NotRounded;
        QTest::newRow("more decimals, far off")
            << metres << whole << "3,14159" << TUnit::Metre << TVerdict::NotRounded;
        QTest::newRow("a step off") << metres << whole << "1501" << TUnit::Metre << TVerdict::Wrong;
        // 2,5 хв, з точністю до десятих; 150 с is the right number for seconds.
        const TMeasure minutes{{250}, TUnit::Minute};
        const TRounding tenths = TRounding::Tenths;
        QTest::newRow("tenths, dot")
            << minutes << tenths << "2.5" << TUnit::Minute << TVerdict::Right;
        QTest::newRow("tenths, trailing zero")
            << minutes << tenths << "2,50" << TUnit::Minute << TVerdict::Right;
        QTest::newRow("tenths, hundredths typed")
            << minutes << tenths << "2,45" << TUnit::Minute << TVerdict::NotRounded;
        QTest::newRow("tenths, a tenth off")
            << minutes << tenths << "2,6" << TUnit::Minute << TVerdict::Wrong;
        QTest::newRow("tenths, whole typed")
            << minutes << tenths << "3" << TUnit::Minute << TVerdict::Wrong;
        QTest::newRow("no leading digit")
            << TMeasure{{50}, TUnit::Minute} << tenths << ",5" << TUnit::Minute << TVerdict::Right;
        QTest::newRow("seconds picked, number for seconds")
            << minutes << tenths << "150" << TUnit::Second << TVerdict::WrongUnit;
        QTest::newRow("hours picked, rounds to nothing there")
            << minutes << tenths << "0" << TUnit::Hour << TVerdict::Wrong;
        // Half of a whole answer is asked to be rounded, never taken as it.
        QTest::newRow("1 год as 0,5") << TMeasure{{100}, TUnit::Hour} << whole << "0,5"
                                      << TUnit::Hour << TVerdict::NotRounded;
        QTest::newRow("1 хв as 0,5") << TMeasure{{100}, TUnit::Minute} << whole << "0,5"
                                     << TUnit::Minute << TVerdict::NotRounded;
        QTest::newRow("2 м/с as 1,5") << TMeasure{{200}, TUnit::MetrePerSecond} << whole << "1,5"
                                      << TUnit::MetrePerSecond << TVerdict::NotRounded;
        QTest::newRow("1 год, whole and wrong")
            << TMeasure{{100}, TUnit::Hour} << whole << "2" << TUnit::Hour << TVerdict::Wrong;
        // The right value in another unit, to the larger or to the smaller.
        QTest::newRow("3 хв as 180 с") << TMeasure{{300}, TUnit::Minute} << whole << "180"
                                       << TUnit::Second << TVerdict::WrongUnit;
        QTest::newRow("7000 м as 7 км")
            << Metres(700000) << whole << "7" << TUnit::Kilometre << TVerdict::WrongUnit;
        QTest::newRow("225 м as 0,225 км")
            << Metres(22500) << whole << "0,225" << TUnit::Kilometre << TVerdict::WrongUnit;
        QTest::newRow("16 м as 0,016 км")
            << Metres(1600) << whole << "0,016" << TUnit::Kilometre << TVerdict::WrongUnit;
        QTest::newRow("16 м as 0,02 км, which is 20 м")
            << Metres(1600) << whole << "0,02" << TUnit::Kilometre << TVerdict::NotRounded;
        // A unit's factor missed: off by a power of ten, in the unit asked or another.
        QTest::newRow("kilometres in the metres box")
            << metres << whole << "1,5" << TUnit::Metre << TVerdict::PowerOfTen;
        QTest::newRow("ten times too much")
            << Metres(1600) << whole << "160" << TUnit::Metre << TVerdict::PowerOfTen;
        QTest::newRow("a thousand times too much")
            << Metres(1600) << whole << "16000" << TUnit::Metre << TVerdict::PowerOfTen;
        QTest::newRow("ten times too much, in kilometres")
            << Metres(1600) << whole << "0,16" << TUnit::Kilometre << TVerdict::PowerOfTen;
        QTest::newRow("ten thousand times is no unit's factor")
            << Metres(1600) << whole << "160000" << TUnit::Metre << TVerdict::Wrong;
        QTest::newRow("zero for zero is not a power of ten")
            << Metres(1600) << whole << "0" << TUnit::Metre << TVerdict::Wrong;
        // 30 км/год, з точністю до цілих; 500 м/хв and 8,33 м/с are the same speed.
        const TMeasure speed{{3000}, TUnit::KilometrePerHour};
        QTest::newRow("speed right")
            << speed << whole << "30" << TUnit::KilometrePerHour << TVerdict::Right;
        QTest::newRow("speed in metres per minute")
            << speed << whole << "500" << TUnit::MetrePerMinute << TVerdict::WrongUnit;
        QTest::newRow("speed in metres per second, to the hundredth")
            << speed << whole << "8,33" << TUnit::MetrePerSecond << TVerdict::WrongUnit;
        QTest::newRow("speed in metres per second, 8 is 28,8 км/год")
            << speed << whole << "8" << TUnit::MetrePerSecond << TVerdict::Wrong;
        QTest::newRow("speed, minus sign")
            << speed << whole << "\u221230" << TUnit::KilometrePerHour << TVerdict::Wrong;
        // 0,48 км/год, з точністю до сотих.
        const TMeasure slow{{48}, TUnit::KilometrePerHour};
        const TRounding hundredths = TRounding::Hundredths;
        QTest::newRow("hundredths")
            << slow << hundredths << "0,48" << TUnit::KilometrePerHour << TVerdict::Right;
        QTest::newRow("hundredths, one short")
            << slow << hundredths << "0,47" << TUnit::KilometrePerHour << TVerdict::Wrong;
        QTest::newRow("hundredths, more digits")
            << slow << hundredths << "0,4849" << TUnit::KilometrePerHour << TVerdict::NotRounded;
        QTest::newRow("hundredths, as 8 м/хв")
            << slow << hundredths << "8" << TUnit::MetrePerMinute << TVerdict::WrongUnit;
    }
    void checkAnswer() {
        QFETCH(TMeasure, answer);
        QFETCH(TRounding, rounding);
        QFETCH(QString, typed);
        QFETCH(TUnit, unit);
        QFETCH(TVerdict, verdict);
        const TTask task = Fixture(answer, rounding);
        QCOMPARE(CheckAnswer(task, typed.toStdString(), unit), verdict);
    }

    void verdictTexts() {
        const TTask task = Fixture(Metres(150000), TRounding::Whole);
        QCOMPARE(Text(VerdictText(task, TVerdict::WrongUnit)),
                 "Одиниця не та: відповідь потрібна в метрах.");
        QCOMPARE(Text(VerdictText(task, TVerdict::NotANumber)), "Це не число");
        QCOMPARE(Text(VerdictText(task, TVerdict::Right)), "Правильно!");
        QCOMPARE(Text(UnitPickedText(TUnit::KilometrePerHour)), "Одиниця: кілометри за годину");
        QCOMPARE(Text(UnitPickedText(TUnit::Minute)), "Одиниця: хвилини");
        QCOMPARE(Text(VerdictText(task, TVerdict::NotRounded)), "Округліть до цілих.");
        QCOMPARE(Text(VerdictText(Fixture(Metres(150), TRounding::Tenths), TVerdict::NotRounded)),
                 "Округліть до десятих.");
        // Only an answer judged right or wrong spends a try; a unit or a
        // rounding to mend does not.
        for (const TVerdict verdict :
             {TVerdict::NotANumber, TVerdict::Empty, TVerdict::NoChoice, TVerdict::NoUnit,
              TVerdict::WrongUnit, TVerdict::NotRounded}) {
            QVERIFY(!SpendsTry(verdict));
        }
        for (const TVerdict verdict : {TVerdict::Right, TVerdict::Wrong, TVerdict::PowerOfTen,
                                       TVerdict::SpeedsAdded, TVerdict::SpeedsAveraged}) {
            QVERIFY(SpendsTry(verdict));
            QCOMPARE(IsWrong(verdict), verdict != TVerdict::Right);
        }
    }

    void checkAnswerWithWhom() {
        TTask task = Fixture(Metres(70000), TRounding::Whole);
        task.Options = {"Голуб", "Зайчик"};
        task.RightOption = 0;
        QCOMPARE(CheckAnswer(task, "700", TUnit::Metre), TVerdict::NoChoice);
        QCOMPARE(CheckAnswer(task, "700", TUnit::Metre, 2), TVerdict::NoChoice);
        QCOMPARE(CheckAnswer(task, "700", TUnit::Metre, 1), TVerdict::Wrong);
        QCOMPARE(CheckAnswer(task, "700", TUnit::Metre, 0), TVerdict::Right);
        QCOMPARE(CheckAnswer(task, "abc", TUnit::Metre), TVerdict::NotANumber);
        // What was typed is told before what is left to pick: the number,
        // then the unit, then the one to choose.
        QCOMPARE(CheckAnswer(task, "abc", std::nullopt), TVerdict::NotANumber);
        QCOMPARE(CheckAnswer(task, "", std::nullopt), TVerdict::Empty);
        QCOMPARE(CheckAnswer(task, "700", std::nullopt), TVerdict::NoUnit);
        QCOMPARE(CheckAnswer(task, "700", std::nullopt, 0), TVerdict::NoUnit);
        QCOMPARE(Text(VerdictText(task, TVerdict::NoUnit)), "Виберіть одиницю відповіді");
        QVERIFY(!SpendsTry(TVerdict::NoUnit));
        QCOMPARE(Text(AnswerText(task)), "Голуб; s = 700 м");
    }

    // Every task of every set: its answer as the key writes it is right,
    // a step of the asked precision either side is not, and its value in
    // each other unit of its quantity gets the unit's hint.
    void everyAnswerJudgedExactly() {
        for (const TSet& set : sets_) {
            for (const TTask& task : set.Tasks) {
                const QString what = Describe(task, set.Code, set.Pupil);
                const TUnit asked = task.Answer.Unit;
                const auto verdict = [&task](const QString& typed, TUnit unit) {
                    return CheckAnswer(task, typed.toStdString(), unit, task.RightOption);
                };
                QVERIFY2(verdict(Text(DecimalText(task.Answer.Number)), asked) == TVerdict::Right,
                         qPrintable(what));
                const std::int64_t step = task.Rounding == TRounding::Whole    ? 100
                                          : task.Rounding == TRounding::Tenths ? 10
                                                                               : 1;
                for (const std::int64_t off : {-step, step}) {
                    const TVerdict near =
                        verdict(Text(DecimalText({task.Answer.Number.Hundredths + off})), asked);
                    QVERIFY2(IsWrong(near), qPrintable(what));
                }
                for (const TUnit other : UnitsOf(QuantityOf(asked))) {
                    if (other == asked) {
                        continue;
                    }
                    const QString typed =
                        Typed(task.Answer.Number.Value() * UnitSize(asked) / UnitSize(other));
                    QVERIFY2(verdict(typed, other) == TVerdict::WrongUnit,
                             qPrintable(what + " as " + typed));
                }
            }
        }
    }

    // The usual slips named where they are sure: the speeds added where one
    // follows the other, a relay's two speeds averaged; a right answer, or
    // a slip that gives the right answer, is never called one.
    void slipsNamed_data() {
        QTest::addColumn<TTask>("task");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("option");
        QTest::addColumn<TVerdict>("verdict");
        const auto perMinute = [](std::int64_t whole) {
            return TMeasure{{whole * 100}, TUnit::MetrePerMinute};
        };
        const TMeasure sevenMinutes{{700}, TUnit::Minute};
        TTask further =
            TwoMotions(TTaskKind::WhoFurther,
                       {{"v₁", perMinute(1500)}, {"v₂", perMinute(500)}, {"t", sevenMinutes}}, "Δs",
                       Metres(700000));
        further.Options = {"Голуб", "Зайчик"};
        further.RightOption = 0;
        QTest::newRow("who further, right") << further << "7000" << 0 << TVerdict::Right;
        QTest::newRow("who further, speeds added")
            << further << "14000" << 0 << TVerdict::SpeedsAdded;
        QTest::newRow("who further, speeds added, the other picked")
            << further << "14000" << 1 << TVerdict::Wrong;
        const std::vector<TGiven> behind{
            {"v₁", perMinute(1320)}, {"v₂", perMinute(360)}, {"l", Metres(144000)}};
        const TTask catchUpPlace = TwoMotions(TTaskKind::CatchUp, behind, "s₁", Metres(198000));
        QTest::newRow("catching up, where, speeds added: 1320 · 1440 / 1680")
            << catchUpPlace << "1131" << -1 << TVerdict::SpeedsAdded;
        QTest::newRow("catching up, where, another wrong")
            << catchUpPlace << "1132" << -1 << TVerdict::Wrong;
        const TTask catchUpTime =
            TwoMotions(TTaskKind::CatchUp, behind, "t", TMeasure{{150}, TUnit::Minute});
        QTest::newRow("catching up, when, speeds added: 1440 / 1680")
            << catchUpTime << "0,9" << -1 << TVerdict::SpeedsAdded;
        QTest::newRow("catching up, when, right") << catchUpTime << "1,5" << -1 << TVerdict::Right;
        const TTask toward =
            TwoMotions(TTaskKind::Toward,
                       {{"v₁", perMinute(1500)}, {"v₂", perMinute(300)}, {"l", Metres(1080000)}},
                       "t", TMeasure{{600}, TUnit::Minute});
        QTest::newRow("toward each other, added is right")
            << toward << "6" << -1 << TVerdict::Right;
        QTest::newRow("toward each other, subtracted") << toward << "9" << -1 << TVerdict::Wrong;
        const TTask relay = TwoMotions(TTaskKind::AverageSpeed,
                                       {{"v₁", perMinute(8)},
                                        {"t₁", TMeasure{{600}, TUnit::Minute}},
                                        {"v₂", perMinute(1320)},
                                        {"t₂", TMeasure{{900}, TUnit::Minute}}},
                                       "vсер", TMeasure{{79520}, TUnit::MetrePerMinute});
        QTest::newRow("relay, right") << relay << "795,2" << -1 << TVerdict::Right;
        QTest::newRow("relay, speeds averaged") << relay << "664" << -1 << TVerdict::SpeedsAveraged;
        const TTask evenRelay = TwoMotions(TTaskKind::AverageSpeed,
                                           {{"v₁", perMinute(8)},
                                            {"t₁", TMeasure{{900}, TUnit::Minute}},
                                            {"v₂", perMinute(1320)},
                                            {"t₂", TMeasure{{900}, TUnit::Minute}}},
                                           "vсер", perMinute(664));
        QTest::newRow("relay of equal times, averaging is right")
            << evenRelay << "664" << -1 << TVerdict::Right;
    }
    void slipsNamed() {
        QFETCH(TTask, task);
        QFETCH(QString, typed);
        QFETCH(int, option);
        QFETCH(TVerdict, verdict);
        QCOMPARE(CheckAnswer(task, typed.toStdString(), task.Answer.Unit, option), verdict);
    }

    void slipTexts() {
        const TTask task = Fixture(Metres(150000), TRounding::Whole);
        QCOMPARE(Text(VerdictText(task, TVerdict::SpeedsAdded)),
                 "Неправильно: тут швидкості треба віднімати, а не додавати.");
        QVERIFY(VerdictText(task, TVerdict::SpeedsAveraged).starts_with("Неправильно: середня"));
        QVERIFY(VerdictText(task, TVerdict::PowerOfTen).starts_with("Неправильно: число в 10"));
    }
};

QTEST_APPLESS_MAIN(TestTasks)
#include "tst_tasks.moc"
