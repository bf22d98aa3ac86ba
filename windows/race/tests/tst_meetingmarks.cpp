// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MeetingMarks.h"

#include <QTest>

using namespace velitra;

using TSpans = std::vector<std::pair<qreal, qreal>>;
Q_DECLARE_METATYPE(TSpans)

class TestMeetingMarks : public QObject {
    Q_OBJECT

  private slots:
    void stackRows_data() {
        QTest::addColumn<TSpans>("spans");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("apart, one row") << TSpans{{0, 50}, {60, 100}} << QList<int>{0, 0};
        QTest::newRow("closer than the gap") << TSpans{{0, 50}, {52, 100}} << QList<int>{0, 1};
        // Three meetings at one place, a fourth beside them fits row 0 again.
        QTest::newRow("piled up, then clear")
            << TSpans{{10, 90}, {20, 100}, {0, 80}, {110, 150}} << QList<int>{0, 1, 2, 0};
        QTest::newRow("edges in either order") << TSpans{{50, 0}, {40, 90}} << QList<int>{0, 1};
    }
    void stackRows() {
        QFETCH(TSpans, spans);
        QFETCH(QList<int>, rows);
        const std::vector<int> placed = StackRows(spans, 4);
        QCOMPARE(QList<int>(placed.begin(), placed.end()), rows);
    }

    // Beside a point, clear of the boxes already there, within the plot.
    void besidePoint() {
        const QRectF plot(0, 0, 200, 100);
        const QSizeF size(20, 10);
        const QRectF first = BesidePoint(size, {100, 50}, plot, {});
        QCOMPARE(first, QRectF(108, 32, 20, 10)); // above right
        const QRectF second = BesidePoint(size, {100, 50}, plot, {first});
        QVERIFY(!second.intersects(first));
        QVERIFY(plot.contains(second));
        // In the top right corner, only below left is inside.
        QCOMPARE(BesidePoint(size, {195, 5}, plot, {}), QRectF(167, 13, 20, 10));
    }

    // Clear of the runners' lines too, by the clearance asked, where a
    // place near is; else clear of the boxes at least.
    void besidePointClearOfLines_data() {
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::addColumn<qreal>("clearance");
        QTest::addColumn<QRectF>("box");
        // Both lines rising through the point, the faster on from it up
        // right: above left is clear of them.
        const QList<QLineF> catchingUp{QLineF(60, 90, 140, 10), QLineF(40, 70, 160, 30)};
        QTest::newRow("catching up: above left") << catchingUp << 0.0 << QRectF(72, 32, 20, 10);
        // Kept 12 px from them, it goes farther up.
        QTest::newRow("catching up, kept clear") << catchingUp << 12.0 << QRectF(72, 22, 20, 10);
        // Crossing lines, one through each place next to the point: the
        // first clear one is farther up on the left.
        const QList<QLineF> toward{QLineF(50, 100, 150, 0), QLineF(50, 25, 150, 75)};
        QTest::newRow("toward: farther out") << toward << 0.0 << QRectF(72, 22, 20, 10);
        QList<QLineF> everywhere;
        for (int y = 0; y <= 100; y += 4) {
            everywhere << QLineF(0, y, 200, y);
        }
        QTest::newRow("no place clear of the lines: above right")
            << everywhere << 0.0 << QRectF(108, 32, 20, 10);
    }
    void besidePointClearOfLines() {
        QFETCH(QList<QLineF>, lines);
        QFETCH(qreal, clearance);
        QFETCH(QRectF, box);
        const QRectF plot(0, 0, 200, 100);
        QCOMPARE(BesidePoint(QSizeF(20, 10), {100, 50}, plot, {},
                             std::vector<QLineF>(lines.begin(), lines.end()), clearance),
                 box);
    }
};

QTEST_APPLESS_MAIN(TestMeetingMarks)
#include "tst_meetingmarks.moc"
