// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A pupil's answer judged as a teacher judges it: exact at the asked
// precision, the rounding or the unit asked for without a try spent, and
// the usual slips named.

#include "race/tests/RaceFixtures.h"
#include "tasks/Tasks.h"
#include "tasks/tests/TaskFixtures.h"

#include <QTest>

using namespace velitra;
using velitra::testing::Fixture;
using velitra::testing::Metres;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TUnit)
Q_DECLARE_METATYPE(velitra::TVerdict)
Q_DECLARE_METATYPE(velitra::TRounding)
Q_DECLARE_METATYPE(velitra::TMeasure)
Q_DECLARE_METATYPE(velitra::TTask)

namespace {

TRounding RoundingOfAnswer(TMeasure answer) {
    if (answer.Number.Hundredths % 100 == 0) {
        return TRounding::Whole;
    }
    return answer.Number.Hundredths % 10 == 0 ? TRounding::Tenths : TRounding::Hundredths;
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

} // namespace

class TestTaskChecking : public QObject {
    Q_OBJECT

  private slots:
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

    // The usual slips named where they are sure: the speeds added where one
    // follows the other, two speeds averaged for a relay, two legs of one
    // distance or a run with a rest; a right answer, or a slip that gives
    // the right answer, is never called one.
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
        // 500 м and 300 м off the chart in 100 с: 5 м/с against 3 м/с.
        TTask faster = TwoMotions(
            TTaskKind::WhichFaster,
            {{"s₁", Metres(50000)}, {"s₂", Metres(30000)}, {"t", TMeasure{{10000}, TUnit::Second}}},
            "Δv", TMeasure{{200}, TUnit::MetrePerSecond});
        faster.Options = {"Бджілка", "Велосипедист"};
        faster.RightOption = 0;
        QTest::newRow("which faster, right") << faster << "2" << 0 << TVerdict::Right;
        QTest::newRow("which faster, speeds added") << faster << "8" << 0 << TVerdict::SpeedsAdded;
        QTest::newRow("which faster, the faster's own speed")
            << faster << "5" << 0 << TVerdict::Wrong;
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
        // Two legs of one distance: 1800 м at 1500 м/хв, 1800 м at 500 м/хв,
        // 3600 м in 4,8 хв; the speeds' mean is 1000 м/хв.
        const TTask equalLegs = TwoMotions(TTaskKind::RelayEqualDistances,
                                           {{"s₁", Metres(180000)},
                                            {"v₁", perMinute(1500)},
                                            {"s₂", Metres(180000)},
                                            {"v₂", perMinute(500)}},
                                           "vсер", perMinute(750));
        QTest::newRow("equal legs, right") << equalLegs << "750" << -1 << TVerdict::Right;
        QTest::newRow("equal legs, speeds averaged")
            << equalLegs << "1000" << -1 << TVerdict::SpeedsAveraged;
        // 240 м/хв for 6 хв, 9 хв standing, 120 м/хв for 9 хв: 2520 м in 24 хв.
        const auto withRest = [&](std::int64_t v1, std::int64_t v2, std::int64_t answer) {
            return TwoMotions(TTaskKind::AverageWithRest,
                              {{"v₁", perMinute(v1)},
                               {"t₁", TMeasure{{600}, TUnit::Minute}},
                               {"tзуп", TMeasure{{900}, TUnit::Minute}},
                               {"v₂", perMinute(v2)},
                               {"t₂", TMeasure{{900}, TUnit::Minute}}},
                              "vсер", perMinute(answer));
        };
        QTest::newRow("with a rest, right")
            << withRest(240, 120, 105) << "105" << -1 << TVerdict::Right;
        QTest::newRow("with a rest, speeds averaged")
            << withRest(240, 120, 105) << "180" << -1 << TVerdict::SpeedsAveraged;
        QTest::newRow("with a rest, the rest left out: 2520 / 15")
            << withRest(240, 120, 105) << "168" << -1 << TVerdict::Wrong;
        // One speed before and after the rest: its own mean is the speed,
        // which leaves the rest out.
        QTest::newRow("with a rest, one speed, taken for the average")
            << withRest(300, 300, 180) << "300" << -1 << TVerdict::SpeedsAveraged;
        // The faster sets off 2 хв later from 200 м behind: 400 м apart then,
        // closed at 300 − 100 м/хв in 2 хв, 600 м from its start.
        const std::vector<TGiven> late{{"v₁", perMinute(300)},
                                       {"v₂", perMinute(100)},
                                       {"Δt", TMeasure{{200}, TUnit::Minute}},
                                       {"l", Metres(20000)}};
        const TTask lateWhen =
            TwoMotions(TTaskKind::LateStart, late, "t", TMeasure{{200}, TUnit::Minute});
        const TTask lateWhere = TwoMotions(TTaskKind::LateStart, late, "s₁", Metres(60000));
        QTest::newRow("late start, when, right") << lateWhen << "2" << -1 << TVerdict::Right;
        QTest::newRow("late start, when, speeds added: 400 / 400")
            << lateWhen << "1" << -1 << TVerdict::SpeedsAdded;
        QTest::newRow("late start, where, speeds added: 300 · 1")
            << lateWhere << "300" << -1 << TVerdict::SpeedsAdded;
        QTest::newRow("late start, where, the gap left out")
            << lateWhere << "400" << -1 << TVerdict::Wrong;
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

QTEST_APPLESS_MAIN(TestTaskChecking)
#include "tst_taskchecking.moc"
