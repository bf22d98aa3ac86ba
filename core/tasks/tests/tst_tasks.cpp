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
using velitra::testing::ManyCodes;
using velitra::testing::Text;
using velitra::testing::UnitSize;

Q_DECLARE_METATYPE(velitra::TTaskKind)

namespace {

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
    default:
        throw std::logic_error("not a kind of version 1");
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

bool IsTableSpeed(double metresPerSecond) {
    for (const TAnimal& animal : AnimalTable) {
        if (std::fabs(animal.Speed / 60.0 - metresPerSecond) < 1e-9) {
            return true;
        }
    }
    return false;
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
    // 200 codes × 40 pupils by version 1, made once; the texts are dropped
    // to save memory, the numbers kept. Version 2 has its own solver.
    void initTestCase() {
        for (const TClassCode& code : ManyCodes()) {
            for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
                std::vector<TTask> tasks = MakeTaskSet(code, pupil, 1, 1);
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
    // checked by hand: keys printed with it hold these, so it never changes.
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
        const std::vector<TTask> tasks = MakeTaskSet(ReadClassCode("7-Б").Code, 3, 1, 1);
        const TTask& task = tasks.at(std::size_t(number - 1));
        QCOMPARE(Text(task.Question), question);
        QCOMPARE(Text(AnswerText(task)), answer);
    }

    // Pupil 3 of "7-Б" with generator version 2, written down once from the
    // finished generator and read through: a change to what version 2 draws
    // for a code shows here, and needs a new version.
    void recordedSecondVersionSet_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("chart"); // what a screen reader reads of it
        QTest::newRow("1") << 1
                           << "Вовк біжить зі швидкістю 13,2 км/год. "
                              "Який шлях він пробіжить за 0,5 год? "
                              "Відповідь дайте в кілометрах з "
                              "точністю до десятих."
                           << "s = 6,6 км" << QString();
        QTest::newRow("2") << 2
                           << "Бджілка летить зі швидкістю 5 м/с. За "
                              "який час вона подолає 75 м? Відповідь "
                              "дайте в секундах з точністю до цілих."
                           << "t = 15 с" << QString();
        QTest::newRow("3") << 3
                           << "Голуб із попутним вітром за 4 хв "
                              "пролетів 7000 м. З якою швидкістю він "
                              "летів? Відповідь дайте в м/хв з "
                              "точністю до цілих."
                           << "v = 1750 м/хв" << QString();
        QTest::newRow("4") << 4
                           << "Страус біжить зі швидкістю 1320 м/хв. "
                              "Виразіть цю швидкість в інших "
                              "одиницях. Відповідь дайте в м/с з "
                              "точністю до цілих."
                           << "v = 22 м/с" << QString();
        QTest::newRow("5") << 5
                           << "На графіку показано, як змінювалися з "
                              "часом координати двох тіл: пішохід і "
                              "Метелик. Хто з них рухався швидше і на "
                              "скільки? Відповідь дайте в м/с з "
                              "точністю до десятих."
                           << "Метелик; Δv = 0,5 м/с"
                           << "Пішохід: пряма від x = 0 м при t = 0 с до x = "
                              "300 м при t = 200 с. Метелик: пряма від x = 0 м "
                              "при t = 0 с до x = 400 м при t = 200 с. Лінії "
                              "сітки — через кожні 50 с і 50 м.";
        QTest::newRow("6") << 6
                           << "Черепаха рухається проти напрямку "
                              "осі Ox зі швидкістю 8 м/хв. На початку "
                              "руху її координата x₀ = 90 м. Який шлях "
                              "вона проповзе за 4 хв? Відповідь дайте "
                              "в метрах з точністю до цілих."
                           << "s = 32 м" << QString();
        QTest::newRow("7") << 7
                           << "На графіку показано, як змінювалася з "
                              "часом координата пішохода, що дорогою "
                              "зупинявся. За графіком визначте, "
                              "скільки часу тривала зупинка. "
                              "Відповідь дайте в секундах з точністю "
                              "до цілих."
                           << "tзуп = 60 с"
                           << "Лінія від x = 0 м при t = 0 с до x = 20 м при t = "
                              "20 с, далі до x = 20 м при t = 80 с, далі до x = 30 "
                              "м при t = 100 с. Лінії сітки — через кожні "
                              "20 с і 5 м.";
        QTest::newRow("8") << 8
                           << "Естафету подолали двоє. Спочатку "
                              "Метелик летів 4 хв зі швидкістю 120 м/хв, "
                              "потім Бджілка летіла 4 хв зі швидкістю "
                              "300 м/хв. Яка середня швидкість руху на "
                              "всій дистанції естафети? Відповідь "
                              "дайте в м/хв з точністю до цілих."
                           << "vсер = 210 м/хв" << QString();
        QTest::newRow("9") << 9
                           << "На графіку показано, як рухалися "
                              "назустріч одне одному хлопчик на самокаті "
                              "і лижниця. За графіком визначте, на якій "
                              "відстані від місця старту хлопчика на "
                              "самокаті вони зустрілися. Відповідь дайте "
                              "в метрах з точністю до цілих."
                           << "x = 80 м"
                           << "Хлопчик на самокаті: пряма від x = 0 м при t = 0 с "
                              "до x = 160 м при t = 40 с. Лижниця: пряма від "
                              "x = 140 м при t = 0 с до x = 20 м при t = 40 с. "
                              "Лінії сітки — через кожні 10 с і 20 м.";
        QTest::newRow("10") << 10
                            << "Пішохід вирушив з місця старту зі "
                               "швидкістю 80 м/хв. Через 10 хв з місця на "
                               "1000 м позаду за ним вирушила лижниця зі "
                               "швидкістю 320 м/хв. Через скільки часу "
                               "після свого старту лижниця наздожене "
                               "пішохода? Відповідь дайте у хвилинах з "
                               "точністю до десятих."
                            << "t = 7,5 хв" << QString();
    }
    void recordedSecondVersionSet() {
        QFETCH(int, number);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, chart);
        const std::vector<TTask> tasks = MakeTaskSet(ReadClassCode("7-Б").Code, 3, 1, 2);
        const TTask& task = tasks.at(std::size_t(number - 1));
        QCOMPARE(Text(task.Question), question);
        QCOMPARE(Text(AnswerText(task)), answer);
        const std::optional<TTaskChartPicture> picture = TaskChartPicture(task);
        QCOMPARE(picture ? Text(picture->Description) : QString(), chart);
    }

    // The version is part of the draw: version 1 and 2 differ, and no
    // other version is drawn.
    void versionsOfTheGenerator() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        const auto questions = [&code](int version) {
            std::vector<std::string> texts;
            for (const TTask& task : MakeTaskSet(code, 5, 1, version)) {
                texts.push_back(task.Question);
            }
            return texts;
        };
        QVERIFY(questions(1) != questions(2));
        // Without a version, the newest.
        QCOMPARE(MakeTaskSet(code, 5).front().Question, questions(GeneratorVersion).front());
        QCOMPARE(questions(2).size(), std::size_t(TasksPerSet));
        for (const int version : {FirstGeneratorVersion - 1, GeneratorVersion + 1}) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MakeTaskSet(code, 5, 1, version));
        }
    }

    void textsAreWholeAndTypeset_data() {
        QTest::addColumn<int>("version");
        for (int version = FirstGeneratorVersion; version <= GeneratorVersion; ++version) {
            QTest::addRow("version %d", version) << version;
        }
    }
    // The texts a pupil reads, by every version: the apostrophe of
    // Ukrainian print (U+2019) and never the typewriter one; each question
    // a whole sentence that ends with the unit and the rounding asked for.
    void textsAreWholeAndTypeset() {
        QFETCH(int, version);
        for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
            for (const TTask& task : MakeTaskSet(ReadClassCode("9-А").Code, pupil, 1, version)) {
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
};

QTEST_APPLESS_MAIN(TestTasks)
#include "tst_tasks.moc"
