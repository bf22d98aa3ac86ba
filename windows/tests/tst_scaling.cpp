// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The windows as drawn on the screen the test runs on: CTest runs it at
// 100 %, on a 1280 × 800 laptop at 150 % and on a 1920 × 1080 screen at 200 %.
#include "Design.h"
#include "ScreenFit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowTesting.h"
#include "main.h"

#include <QImage>
#include <QScreen>
#include <QtMath>
#include <cstdlib>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

namespace {

// The device pixels the widget covers in a picture of its whole window.
QRect DevicePixels(const QWidget* widget, qreal ratio) {
    const QRectF logical(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
}

// The colours met walking from `from` in steps of `step`, each run of equal
// pixels counted once: sky, border, white gives {sky, border, white}.
QList<QRgb> ColoursAlong(const QImage& image, QPoint from, QPoint step, int count) {
    QList<QRgb> colours;
    for (QPoint at = from; count > 0; at += step, --count) {
        const QRgb colour = image.pixel(at);
        if (colours.isEmpty() || colours.last() != colour) {
            colours.append(colour);
        }
    }
    return colours;
}

// The mean difference of two pictures of one size, per colour channel (0-255).
double Difference(const QImage& one, const QImage& other) {
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

class TestScaling : public QObject {
    Q_OBJECT

  private slots:
    // Walking into the gauge from each side, the launcher's background gives
    // way to the border and the border to the gauge's white: no side lacks
    // its border, and no gap of background lies between border and white.
    void gaugeBorderOnEverySide() {
        TForm1 launcher;
        launcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&launcher));
        const qreal ratio = launcher.devicePixelRatioF();
        const QImage picture = launcher.grab().toImage();
        const QRect gauge = DevicePixels(FindControl(&launcher, "Gauge1"), ratio);
        const QRgb sky = QColor(clSkyBlue).rgb();
        const QRgb border = clWindowText().rgb();
        const QRgb white = QColor(Qt::white).rgb();
        const int reach = qCeil(4 * ratio); // from outside the gauge to inside its border
        const QPoint middle = gauge.center();
        const struct {
            const char* side;
            QPoint from;
            QPoint step;
        } sides[] = {
            {"left", {gauge.left() - 2, middle.y()}, {1, 0}},
            {"right", {gauge.right() + 2, middle.y()}, {-1, 0}},
            {"top", {gauge.left() + gauge.width() / 4, gauge.top() - 2}, {0, 1}},
            {"bottom", {gauge.left() + gauge.width() / 4, gauge.bottom() + 2}, {0, -1}},
        };
        for (const auto& side : sides) {
            QVERIFY2(ColoursAlong(picture, side.from, side.step, reach) ==
                         (QList<QRgb>{sky, border, white}),
                     side.side);
        }
    }

    // The banner is drawn from its picture made at twice the size wherever
    // a design pixel covers more than one device pixel: it is then closer to
    // that picture than to its own-size picture enlarged, whose letters
    // blur. At 100 % it is its own-size picture, pixel for pixel.
    void bannerFromTheSharperPicture() {
        TFormAnimal calculator;
        calculator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calculator));
        const QImage drawn = FindControl(&calculator, "Panel1")->grab().toImage();
        const auto picture = [&drawn](const char* file) {
            return QImage(file).scaled(drawn.size(), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
        };
        const QImage ownSize = picture(":/assets/banner.jpg");
        if (calculator.devicePixelRatioF() * DesignScale(&calculator) == 1.0) {
            QCOMPARE(Difference(drawn, ownSize), 0.0);
        } else {
            const QImage twice = picture(":/assets/banner@2x.jpg");
            QVERIFY2(Difference(drawn, twice) < Difference(drawn, ownSize) / 2,
                     qPrintable(QString("%1 from the larger picture, %2 from the other")
                                    .arg(Difference(drawn, twice))
                                    .arg(Difference(drawn, ownSize))));
        }
    }
};

VELITRA_TEST_MAIN(TestScaling)
#include "tst_scaling.moc"
