// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window on a projector: F11 and Esc, the zoom keys, and what
// they give, the chart's numbers drawn as large as the scale says, and
// every control inside the window at every scale.

#include "Design.h"
#include "ProjectorScale.h"
#include "tasks/tests/TasksWindowTesting.h"

#include <QImage>
#include <QScreen>
#include <algorithm>
#include <vector>

using namespace velitra;
using namespace velitra::testing;

namespace {

bool Dark(QRgb pixel) {
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// The height, in the chart's own pixels, of the numbers of its axis up as
// drawn: the ink of each number left of the axis, the axis being the
// column with the most dark pixels in the chart's left half; the median of
// them, so that the axis's name above them counts for nothing.
int AxisNumberHeight(const QImage& chart) {
    int axis = 0;
    int most = 0;
    for (int x = 0; x < chart.width() / 2; ++x) {
        int dark = 0;
        for (int y = 0; y < chart.height(); ++y) {
            dark += Dark(chart.pixel(x, y)) ? 1 : 0;
        }
        if (dark > most) {
            most = dark;
            axis = x;
        }
    }
    std::vector<int> heights;
    int run = 0;
    for (int y = 0; y < chart.height(); ++y) {
        bool inked = false;
        for (int x = 0; x + 2 < axis && !inked; ++x) {
            inked = Dark(chart.pixel(x, y));
        }
        if (inked) {
            ++run;
        } else if (run > 0) {
            heights.push_back(run);
            run = 0;
        }
    }
    if (heights.empty()) {
        return 0;
    }
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return qRound(heights[heights.size() / 2] / chart.devicePixelRatio());
}

// The ink height of the digits in the design font `pixels` high.
int DigitHeight(int pixels) {
    return QFontMetrics(DesignFont(pixels)).tightBoundingRect("0123456789").height();
}

} // namespace

class TestTasksProjector : public TasksWindowTest {
    Q_OBJECT

    int TextHeight() const { return form_->font().pixelSize(); }
    void Activate() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // Up to the graph task, which has the chart.
    void ToTheChart() {
        Start("7-Б", "3");
        for (const TTask& task : MakeTaskSet(Code("7-Б"), 3)) {
            if (task.Chart) {
                break;
            }
            AnswerRight(task);
        }
        QVERIFY(Control("TaskChart")->isVisible());
    }
    void Zoom(int key, int times = 1) {
        for (int press = 0; press < times; ++press) {
            QTest::keyClick(form_.get(), Qt::Key(key), Qt::ControlModifier);
        }
        Said(); // laid out anew
    }
    // The first control shown outside the window, or what of the window its
    // screen does not hold; empty when all is inside.
    QString Outside() const {
        const QRect screen = form_->isFullScreen() ? form_->screen()->geometry()
                                                   : form_->screen()->availableGeometry();
        if (form_->width() > screen.width() || form_->height() > screen.height()) {
            return QString("the window, %1 × %2").arg(form_->width()).arg(form_->height());
        }
        for (QWidget* control : form_->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow() || control->size().isEmpty()) {
                continue;
            }
            const QRect box(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
            if (!form_->rect().contains(box)) {
                return control->objectName();
            }
        }
        return {};
    }
    // Every control shown lies inside the window, which its screen holds,
    // once the window is laid out anew.
    void CheckEveryControlInside() {
        QTRY_COMPARE(Outside() + QString(" at text %1").arg(TextHeight()),
                     QString(" at text %1").arg(TextHeight()));
    }

  private slots:
    // Ctrl+plus (or Ctrl+=) and Ctrl+minus zoom by steps within 1..2.5
    // times, Ctrl+0 back; F11 fills the screen and back, Esc leaves it.
    void keys() {
        ToTheChart();
        Activate();
        // A projector's screen holds every step; a smaller one as many as
        // it holds.
        const QSize screen = form_->screen()->availableGeometry().size();
        const bool projector = screen.width() >= 1920 && screen.height() >= 1080;
        const auto checkText = [this, projector](int expected) {
            QVERIFY2(projector ? TextHeight() == expected
                               : TextHeight() >= TasksTextHeight && TextHeight() <= expected,
                     qPrintable(QString("%1 px, %2 px expected").arg(TextHeight()).arg(expected)));
        };
        QCOMPARE(TextHeight(), TasksTextHeight);
        Zoom(Qt::Key_Plus);
        checkText(16); // 1,25 ×
        Zoom(Qt::Key_Equal);
        checkText(20); // 1,5 ×
        // The answer's larger text grows in step, each rounded to a pixel on its own.
        QVERIFY(std::abs(Control("EditAnswer")->font().pixelSize() -
                         TasksReadingHeight * TextHeight() / double(TasksTextHeight)) <= 1.0);
        Zoom(Qt::Key_Plus, 4);
        checkText(33); // 2,5 ×
        Zoom(Qt::Key_Plus);
        checkText(33); // no further
        Zoom(Qt::Key_Minus);
        checkText(29); // 2,25 ×
        Zoom(Qt::Key_0);
        QCOMPARE(TextHeight(), TasksTextHeight);
        Zoom(Qt::Key_Minus);
        QCOMPARE(TextHeight(), TasksTextHeight); // no smaller than designed

        // Full screen fits the screen on top of the zoom.
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(form_->isFullScreen());
        if (projector) {
            QTRY_COMPARE(TextHeight(),
                         qRound(TasksTextHeight * ProjectorScale(1.0, true, 1920, 1080, 960, 660)));
        }
        QTest::keyClick(Control("EditAnswer"), Qt::Key_Escape);
        QTRY_VERIFY(!form_->isFullScreen());
        QTRY_COMPARE(TextHeight(), TasksTextHeight);
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(form_->isFullScreen());
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(!form_->isFullScreen());
    }

    // At every step of the zoom, in a window and in full screen, every
    // control stays inside the window and every one-line text in its control.
    void everyControlInsideAtEachScale() {
        ToTheChart();
        Activate();
        for (const bool fullScreen : {false, true}) {
            if (fullScreen) {
                QTest::keyClick(form_.get(), Qt::Key_F11);
                QTRY_VERIFY(form_->isFullScreen());
            }
            Zoom(Qt::Key_0);
            for (double zoom = MinProjectorScale; zoom <= MaxProjectorScale;
                 zoom += ProjectorZoomStep) {
                CheckEveryControlInside();
                if (!fullScreen) {
                    CheckFitsTheScreen(form_.get());
                }
                Zoom(Qt::Key_Plus);
            }
        }
    }

    // The chart's numbers are drawn at the scale's height: in full screen at
    // the largest zoom on a 1920 × 1080 projector, at least 24 px high.
    void chartNumbersAtTheScale() {
        ToTheChart();
        Activate();
        QWidget* chart = Control("TaskChart");
        const int designed = AxisNumberHeight(chart->grab().toImage());
        QVERIFY(designed >= DigitHeight(TasksTextHeight) - 1);
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(form_->isFullScreen());
        Zoom(Qt::Key_Plus, 6);
        const int scaled = AxisNumberHeight(chart->grab().toImage());
        const int text = TextHeight();
        QVERIFY2(scaled >= DigitHeight(text) - 1,
                 qPrintable(QString("%1 px numbers at text %2 px").arg(scaled).arg(text)));
        QVERIFY2(scaled > designed, qPrintable(QString("%1 → %2 px").arg(designed).arg(scaled)));
        const QSize screen = form_->screen()->geometry().size();
        if (screen.width() >= 1920 && screen.height() >= 1080) {
            QVERIFY2(text >= 24, qPrintable(QString::number(text)));
            QVERIFY2(
                scaled >= DigitHeight(24) - 1,
                qPrintable(QString("%1 px, 24 px digits are %2").arg(scaled).arg(DigitHeight(24))));
        }
        CheckEveryControlInside();
    }
};

VELITRA_TEST_MAIN(TestTasksProjector)
#include "tst_tasksprojector.moc"
