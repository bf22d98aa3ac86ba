// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Where a chart of two motions writes its lines' names: apart from each
// other, inside the plot, crossed by no line, where the lines meet at the
// chart's end as well as where they part from one start.

#include "drawing/TaskChartDrawing.h"

#include <QTest>

using namespace velitra;

namespace {

const QRectF Plot(40, 20, 400, 240);
const QSizeF Name(90, 16); // "Велосипедист" at the window's text size, pixels

using TLines = std::vector<QPolygonF>;

} // namespace

Q_DECLARE_METATYPE(TLines)

class TestTaskLineNames : public QObject {
    Q_OBJECT

  private slots:
    void namesApartAndClear_data() {
        QTest::addColumn<TLines>("lines");
        // Toward each other, meeting where the chart ends.
        QTest::newRow("one end") << TLines{QPolygonF{{40, 260}, {440, 140}},
                                           QPolygonF{{40, 20}, {440, 140}}};
        // Which is faster: from one start, parting.
        QTest::newRow("one start")
            << TLines{QPolygonF{{40, 260}, {440, 60}}, QPolygonF{{40, 260}, {440, 120}}};
        // Crossing in the middle, each end beside the other's.
        QTest::newRow("crossing") << TLines{QPolygonF{{40, 260}, {440, 30}},
                                            QPolygonF{{40, 30}, {440, 250}}};
        // Two lines a name's height apart all the way.
        QTest::newRow("close together")
            << TLines{QPolygonF{{40, 200}, {440, 100}}, QPolygonF{{40, 212}, {440, 112}}};
    }
    void namesApartAndClear() {
        QFETCH(TLines, lines);
        const std::vector<QRectF> boxes = PlaceLineNames(Plot, lines, {Name, Name}, 6.0);
        QCOMPARE(boxes.size(), lines.size());
        QVERIFY(!boxes[0].intersects(boxes[1]));
        for (const QRectF& box : boxes) {
            QCOMPARE(box.size(), Name);
            QVERIFY(Plot.contains(box));
            for (const QPolygonF& line : lines) {
                // No line passes through a name: tried a pixel apart.
                for (qreal share = 0.0; share <= 1.0; share += 1.0 / 400) {
                    QVERIFY(!box.contains(line[0] + (line[1] - line[0]) * share));
                }
            }
        }
    }
};

QTEST_MAIN(TestTaskLineNames)
#include "tst_tasklinenames.moc"
