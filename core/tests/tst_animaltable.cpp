// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"

#include <QTest>
#include <algorithm>
#include <stdexcept>

using namespace velitra;

class TestAnimalTable : public QObject {
    Q_OBJECT

  private slots:
    void entries_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("speed"); // metres per minute
        QTest::newRow("1 butterfly first") << 1 << "Метелик" << 120;
        QTest::newRow("2 bee") << 2 << "Бджілка" << 300;
        QTest::newRow("3 turtle") << 3 << "Черепаха" << 8;
        QTest::newRow("4 pigeon") << 4 << "Голуб" << 1500;
        QTest::newRow("5 ostrich") << 5 << "Страус" << 1320;
        QTest::newRow("6 hare") << 6 << "Зайчик" << 500;
        QTest::newRow("7 wolf") << 7 << "Вовк" << 220;
        QTest::newRow("8 elephant last") << 8 << "Слон" << 360;
    }
    void entries() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, speed);
        const TAnimal& animal = Animal(index);
        // Name is passed with its length because it is a view, which need not end in a zero byte.
        QCOMPARE(QString::fromUtf8(animal.Name.data(), qsizetype(animal.Name.size())), name);
        QCOMPARE(animal.Speed, speed);
        QCOMPARE(QString::fromStdString(PictureFileName(index)), name + ".bmp");
    }

    void slowestIsTurtleFastestIsPigeon() {
        const auto bySpeed = [](const TAnimal& a, const TAnimal& b) { return a.Speed < b.Speed; };
        const auto [slowest, fastest] =
            std::minmax_element(AnimalTable.begin(), AnimalTable.end(), bySpeed);
        // Iterator distance counts from 0, so adding 1 gives the index that Animal takes: the
        // turtle at offset 2 becomes 3.
        QCOMPARE(slowest - AnimalTable.begin() + 1, 3);
        QCOMPARE(fastest - AnimalTable.begin() + 1, 4);
    }

    void indexOutsideTableHasNoEntry_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("0 means no animal") << 0;
        QTest::newRow("one past the end") << 9;
        QTest::newRow("negative") << -1;
    }
    void indexOutsideTableHasNoEntry() {
        QFETCH(int, index);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Animal(index));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PictureFileName(index));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, AnimalWords(index));
    }

    // The past forms agree with the gender the sentences are built on:
    // "Бджілка летіла", "Зайчик біг".
    void pastFormsFollowGender() {
        for (int index = 1; index <= AnimalCount; ++index) {
            const TAnimalWords& words = AnimalWords(index);
            const auto feminine = [](std::string_view verb) { return verb.ends_with("ла"); };
            QCOMPARE(feminine(words.Moved), words.Feminine);
            QCOMPARE(feminine(words.Covered), words.Feminine);
        }
    }
};

QTEST_APPLESS_MAIN(TestAnimalTable)
#include "tst_animaltable.moc"
