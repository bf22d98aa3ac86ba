// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ProjectorScale.h"

#include <QTest>
#include <algorithm>
#include <vector>

using namespace velitra;

class TestProjectorScale : public QObject {
    Q_OBJECT

  private slots:
    void zoomSteps() {
        double zoom = MinProjectorScale;
        QCOMPARE(ZoomedOut(zoom), MinProjectorScale);
        for (int step = 0; step < 10; ++step) {
            zoom = ZoomedIn(zoom);
        }
        QCOMPARE(zoom, MaxProjectorScale);
        QCOMPARE(ZoomedOut(zoom), MaxProjectorScale - ProjectorZoomStep);
    }

    // The race window is designed at 1000 × 700; its text is 13 px there.
    void scale_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::newRow("a window, zoomed") << 1.5 << false << 1000.0 << 700.0 << 1.5;
        QTest::newRow("a window larger than designed grows no text")
            << 1.0 << false << 1900.0 << 1000.0 << 1.0;
        QTest::newRow("full screen 1920 × 1080")
            << 1.0 << true << 1920.0 << 1080.0 << 1080.0 / 700.0 * FullScreenBoost;
        QTest::newRow("full screen, zoomed, kept within")
            << 2.0 << true << 1920.0 << 1080.0 << MaxProjectorScale;
        QTest::newRow("full screen smaller than designed")
            << 1.0 << true << 800.0 << 600.0 << FullScreenBoost;
    }
    void scale() {
        QFETCH(double, zoom);
        QFETCH(bool, fullScreen);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, scale);
        QCOMPARE(ProjectorScale(zoom, fullScreen, width, height, 1000.0, 700.0), scale);
    }

    // The window laid out at the scale tried fits where it needs no more
    // than the room: the largest such scale by steps of 0,05 from the one
    // wanted, asked from the top down and last about the one given.
    void fittedScale_data() {
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("largestFitting"); // the window fits at this and below
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("asked");
        QTest::newRow("fits as wanted") << 2.5 << 2.5 << 2.5 << 1;
        QTest::newRow("a step down") << 2.5 << 2.47 << 2.45 << 2;
        QTest::newRow("from a zoom's step") << 1.25 << 1.1 << 1.1 << 4;
        QTest::newRow("nothing fits: the least scale") << 1.5 << 0.5 << 1.0 << 11;
        QTest::newRow("wanted beyond the limits") << 4.0 << 9.0 << 2.5 << 1;
    }
    void fittedScale() {
        QFETCH(double, wanted);
        QFETCH(double, largestFitting);
        QFETCH(double, scale);
        QFETCH(int, asked);
        std::vector<double> tried;
        const double fitted = FittedScale(wanted, [&](double tryScale) {
            tried.push_back(tryScale);
            return tryScale <= largestFitting + 1e-9;
        });
        QCOMPARE(fitted, scale);
        QCOMPARE(int(tried.size()), asked);
        QCOMPARE(tried.back(), scale);
        QVERIFY(std::is_sorted(tried.rbegin(), tried.rend()));
    }

    // A projector's 1920 × 1080 in full screen writes the axes' numbers in
    // at least 24 px, in the race window's design and the tasks window's.
    void axisNumbersOnAProjector_data() {
        QTest::addColumn<double>("designWidth");
        QTest::addColumn<double>("designHeight");
        QTest::newRow("race window") << 1000.0 << 700.0;
        QTest::newRow("tasks window") << 960.0 << 660.0;
    }
    void axisNumbersOnAProjector() {
        QFETCH(double, designWidth);
        QFETCH(double, designHeight);
        constexpr int DesignText = 13; // pixels
        QVERIFY(qRound(DesignText *
                       ProjectorScale(1.0, true, 1920, 1080, designWidth, designHeight)) >= 24);
    }
};

QTEST_APPLESS_MAIN(TestProjectorScale)
#include "tst_projectorscale.moc"
