// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ProjectorScale.h"

#include <QTest>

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
