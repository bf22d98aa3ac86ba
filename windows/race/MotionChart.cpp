// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MotionChart.h"

#include "Controls.h"
#include "Design.h"
#include "drawing/ChartAxes.h"
#include "drawing/RaceDrawing.h"
#include "race/AxisScale.h"
#include "race/MeetingList.h"
#include "race/MeetingMarks.h"
#include "race/RaceRun.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

namespace velitra {

namespace {

constexpr int Margin = 8;          // pixels
constexpr qreal LineWidth = 2.5;   // pixels
constexpr qreal MarkerSize = 10.0; // pixels across
// How much larger than the others the marker at a line's end is.
constexpr qreal EndMarkerEnlarged = 1.3;

// The baseline, inside `plot`, of a line of text in `metrics` whose box
// keeps farthest from the heights `levels` (pixels), the highest of equals.
qreal ClearestBaseline(const QRect& plot, const QFontMetrics& metrics,
                       const std::vector<qreal>& levels) {
    constexpr int Step = 2; // pixels between the heights tried
    qreal best = plot.top() + metrics.ascent();
    qreal bestClearance = -1.0;
    for (qreal baseline = plot.top() + metrics.ascent();
         baseline + metrics.descent() <= plot.bottom(); baseline += Step) {
        qreal clearance = plot.height();
        for (const qreal level : levels) {
            const qreal above = baseline - metrics.ascent() - level;
            const qreal below = level - (baseline + metrics.descent());
            clearance = std::min(clearance, std::max({above, below, qreal(0)}));
        }
        if (clearance > bestClearance) {
            best = baseline;
            bestClearance = clearance;
        }
    }
    return best;
}

// The moments a runner's line bends at from the start to `until`, seconds:
// 0, each leg's end before `until`, and `until`; a segment joins each two.
std::vector<double> BendsUntil(const TRunner& runner, double until) {
    std::vector<double> moments{0.0};
    for (const double boundary : LegBoundaries(runner)) {
        if (boundary < until) {
            moments.push_back(boundary);
        }
    }
    moments.push_back(until);
    return moments;
}

} // namespace

TMotionChart::TMotionChart(const TRaceRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    setObjectName("MotionChart");
    setAccessibleName("Графік руху");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(240, 200);
}

void TMotionChart::SetScale(qreal scale) {
    scale_ = scale;
    update();
}

void TMotionChart::SetKind(TChartKind kind) {
    kind_ = kind;
    update();
}

void TMotionChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TRaceFonts fonts = BeginRaceDrawing(painter, this, scale_);
    const QFont& font = fonts.Plain;
    const QFont& bold = fonts.Bold;
    const int margin = qRound(Margin * scale_);
    const qreal lineWidth = LineWidth * scale_;
    const qreal markerSize = MarkerSize * scale_;
    const QFontMetrics metrics(font);
    const TRace& race = run_.Race();

    // A saved picture says what it shows above everything else: which chart
    // and how the race was set up.
    qreal legendY = margin;
    if (picture_) {
        painter.setFont(bold);
        const QRect room(margin, margin, width() - 2 * margin, height() / 3);
        const QString title = FromUtf8(ChartTitle(race, kind_));
        QRect written;
        painter.setPen(Qt::black);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title, &written);
        legendY = written.bottom() + margin;
        painter.setFont(font);
    }

    // The legend above the plot: each runner's line and marker and name,
    // in as many rows as it takes.
    qreal legendX = margin;
    const qreal sample = 36 * scale_;
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        const int animal = race[slot].Animal;
        const QString name = FromUtf8(RunnerName(race, slot, TWordCase::Nominative));
        const qreal entry = sample + 6 + metrics.horizontalAdvance(name) + 16;
        if (legendX + entry > width() - margin && legendX > margin) {
            legendX = margin;
            legendY += metrics.height() + 4;
        }
        const qreal middle = legendY + metrics.height() / 2.0;
        painter.setPen(AnimalPen(animal, lineWidth));
        painter.drawLine(QPointF(legendX, middle), QPointF(legendX + sample, middle));
        DrawMarker(painter, animal, QPointF(legendX + sample / 2, middle), markerSize);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX + sample + 6, legendY + metrics.ascent()), name);
        legendX += entry;
    }
    legendY += metrics.height() + 4;

    // Under the legend, the meetings within the span, numbered as they are
    // marked on the plot, each written once it is reached: room for all of
    // them is kept from the start, so the plot does not move as they come.
    // The room is what the plot can spare (LayOutMeetingList).
    const TRaceUnits& units = run_.Units();
    const auto& meetings = run_.Meetings();
    const QFontMetrics boldMetrics(bold);
    const std::size_t reached = run_.MeetingsReached();
    const qreal markerRoom = markerSize + 4; // a runner's marker in a short entry
    QStringList wholeTexts;
    QStringList briefTexts;
    std::vector<double> whole;
    std::vector<double> brief;
    for (std::size_t index = 0; index < meetings.size(); ++index) {
        const QString number = FromUtf8(MeetingNumber(index)) + ". ";
        wholeTexts << number + FromUtf8(MeetingLabel(race, meetings[index], units));
        briefTexts << FromUtf8(MeetingWhenWhere(meetings[index], units));
        whole.push_back(boldMetrics.horizontalAdvance(wholeTexts.back()));
        brief.push_back(boldMetrics.horizontalAdvance(number) + 2 * markerRoom +
                        boldMetrics.horizontalAdvance(' ' + briefTexts.back()));
    }
    // Measured with the widest numbers it may name.
    const std::size_t count = meetings.size();
    const QString widestNote =
        count == 0 ? QString() : FromUtf8(MoreMeetingsNote(count < 2 ? 0 : count - 2, count));
    const TListRoom room{qreal(width() - 2 * margin), qreal(height()),
                         legendY + margin - 4 + 3 * metrics.height() + 2 * margin,
                         qreal(boldMetrics.height() + 2), 16 * scale_};
    const TMeetingList list =
        LayOutMeetingList(room, whole, brief, metrics.horizontalAdvance(widestNote));
    const auto cellAt = [&](std::size_t index) {
        const TListCell cell = ListCell(list, index);
        return QPointF(margin + cell.Column * (list.ColumnWidth + room.ColumnGap),
                       legendY + cell.Row * room.RowHeight);
    };
    painter.setFont(bold);
    for (std::size_t index = 0; index < std::min(reached, list.Shown); ++index) {
        const QPointF at = cellAt(index);
        const qreal baseline = at.y() + boldMetrics.ascent();
        painter.setPen(Qt::red);
        if (list.Entry == TListEntry::Whole) {
            painter.drawText(QPointF(at.x(), baseline), wholeTexts[qsizetype(index)]);
            continue;
        }
        const QString number = FromUtf8(MeetingNumber(index)) + ".";
        painter.drawText(QPointF(at.x(), baseline), number);
        qreal x = at.x() + boldMetrics.horizontalAdvance(number + ' ');
        for (const std::size_t slot : {meetings[index].First, meetings[index].Second}) {
            DrawMarker(painter, race[slot].Animal,
                       QPointF(x + markerRoom / 2, at.y() + boldMetrics.height() / 2.0),
                       markerSize);
            x += markerRoom;
        }
        painter.setPen(Qt::red);
        painter.drawText(QPointF(x, baseline), ' ' + briefTexts[qsizetype(index)]);
    }
    // Told only once a meeting it stands for is reached, so a class
    // predicting is not told how many more are to come.
    if (reached > list.Shown) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(cellAt(list.Shown).x(), cellAt(list.Shown).y() + metrics.ascent()),
                         FromUtf8(MoreMeetingsNote(list.Shown, count)));
    }
    legendY += list.Height;
    painter.setFont(font);
    const int legendBottom = int(legendY + margin - 4);

    // The axes: time along, place (or velocity) up.
    const double span = run_.Span();
    const bool velocity_ = kind_ == TChartKind::Velocity;
    const TPlaceRange range = kind_ == TChartKind::Velocity ? VelocityRange(race, units)
                              : kind_ == TChartKind::Path   ? PathRange(race, span)
                                                            : PlaceRange(race, span);
    const int upRoom = height() - legendBottom - 2 * metrics.height() - 2 * margin;
    const TAxisScale up = ChooseAxis(TAxisQuantity::Place, range.Low, range.High,
                                     std::clamp(upRoom / (2 * metrics.height()), MinAxisTicks, 10));
    int labelRoom = 0;
    for (const std::string& label : up.Labels) {
        labelRoom = std::max(labelRoom, metrics.horizontalAdvance(QString::fromStdString(label)));
    }
    plot_ = QRect(margin + labelRoom + 6, legendBottom + metrics.height(),
                  width() - 2 * margin - labelRoom - 6 - metrics.horizontalAdvance("t, хв") / 2,
                  upRoom - metrics.height());
    const TAxisScale along = ChooseAxis(TAxisQuantity::Time, 0.0, span,
                                        std::clamp(plot_.width() / 45, MinAxisTicks, 12));
    timeLow_ = along.Low;
    timeHigh_ = along.High;
    const TChartPlot axes(plot_, along, up);

    // Grid, axes, ticks and numbers.
    TChartAxesLook axesLook;
    axesLook.Grid = QPen(QColor(225, 225, 225), std::max(1.0, std::floor(scale_)));
    axesLook.Axes = QPen(Qt::black, std::max(1.0, std::floor(scale_)));
    axesLook.Numbers = font;
    axesLook.NumbersBelow = 4;
    axesLook.NumbersLeft = 6;
    axesLook.NumberDrop = metrics.ascent() / 2.0 - 1;
    axesLook.WholePixels = true;
    DrawChartAxes(painter, axes, axesLook);
    painter.setFont(bold);
    const QString timeTitle = "t, " + FromUtf8(along.Unit.Name);
    painter.drawText(QPointF(plot_.right() - QFontMetrics(bold).horizontalAdvance(timeTitle),
                             plot_.bottom() + 4 + metrics.height() + metrics.ascent()),
                     timeTitle);
    const QString upTitle =
        velocity_ ? "v, " + FromUtf8(units.Velocity)
                  : (kind_ == TChartKind::Path ? "s, " : "x, ") + FromUtf8(up.Unit.Name);
    painter.drawText(QPointF(plot_.left() + 4, plot_.top() - 4), upTitle);
    painter.setFont(font);

    // Each runner's line from the start to now, a segment a leg (on v(t)
    // a level one, with a gap where the speed jumps), with its marker at
    // each time tick passed and at its end. A race has a handful of legs,
    // so a frame costs the same an hour in as at the start.
    const double now = run_.Time();
    painter.save();
    painter.setClipRect(
        plot_.adjusted(-int(markerSize), -int(markerSize), int(markerSize), int(markerSize)));
    const auto value = [this, &units](const TRunner& runner, double seconds) {
        switch (kind_) {
        case TChartKind::Place:
            break;
        case TChartKind::Velocity:
            return VelocityIn(runner, seconds, units);
        case TChartKind::Path:
            return Path(runner, seconds);
        }
        return Position(runner, seconds);
    };
    for (const TRunner& runner : race.Runners()) {
        painter.setPen(AnimalPen(runner.Animal, lineWidth));
        const std::vector<double> moments = BendsUntil(runner, now);
        for (std::size_t index = 1; index < moments.size(); ++index) {
            const double from = moments[index - 1];
            const double to = moments[index];
            // On v(t) the level of the leg that runs from `from` on.
            const double fromValue = value(runner, from);
            const double toValue = velocity_ ? fromValue : value(runner, to);
            painter.drawLine(QPointF(axes.X(from), axes.Y(fromValue)),
                             QPointF(axes.X(to), axes.Y(toValue)));
        }
    }
    for (const TRunner& runner : race.Runners()) {
        for (const double tick : along.Ticks) {
            if (tick <= now) {
                DrawMarker(painter, runner.Animal,
                           QPointF(axes.X(tick), axes.Y(value(runner, tick))), markerSize);
            }
        }
        DrawMarker(painter, runner.Animal, QPointF(axes.X(now), axes.Y(value(runner, now))),
                   markerSize * EndMarkerEnlarged);
    }

    // The slope tool: on x(t) and s(t) a triangle from its first point to
    // the cursor, Δt along and Δx up; on v(t) the area under each line
    // from 0 to the cursor, the path. The screen's, not a saved picture's.
    const std::optional<double> cursor = run_.Cursor();
    if (const std::optional<double> from = run_.SlopeFrom(); from && cursor && !picture_) {
        for (const TRunner& runner : race.Runners()) {
            QColor colour = AnimalColour(runner.Animal);
            if (velocity_) {
                colour.setAlpha(70);
                const std::vector<double> moments = BendsUntil(runner, *cursor);
                for (std::size_t index = 1; index < moments.size(); ++index) {
                    painter.fillRect(QRectF(QPointF(axes.X(moments[index - 1]), axes.ZeroY()),
                                            QPointF(axes.X(moments[index]),
                                                    axes.Y(value(runner, moments[index - 1]))))
                                         .normalized(),
                                     colour);
                }
                continue;
            }
            const QPointF first(axes.X(*from), axes.Y(value(runner, *from)));
            const QPointF second(axes.X(*cursor), axes.Y(value(runner, *cursor)));
            const QPointF corner(second.x(), first.y());
            painter.setPen(QPen(colour, 1.5 * scale_, Qt::DashLine));
            painter.drawLine(first, corner);
            painter.drawLine(corner, second);
            painter.setPen(QPen(colour, scale_));
            painter.drawLine(first, second);
        }
    }

    // The meetings reached: a ring at the place on x(t), a line at the
    // time on v(t); each with its number on white beside it, clear of the
    // other numbers.
    painter.setFont(bold);
    // On v(t) the speeds are level lines: the numbers go at the height
    // farthest from them, so none is written across a line.
    qreal numberBaseline = plot_.top() + 2;
    if (velocity_) {
        std::vector<qreal> levels{axes.ZeroY()}; // the time axis
        for (const TRunner& runner : race.Runners()) {
            levels.push_back(axes.Y(value(runner, 0)));
            for (const double boundary : LegBoundaries(runner)) {
                levels.push_back(axes.Y(value(runner, boundary)));
            }
        }
        numberBaseline = ClearestBaseline(plot_, boldMetrics, levels);
    }
    // On x(t) and s(t) the numbers keep clear of the lines as they will be
    // drawn by the end of the span, with their markers: a number placed
    // where a line goes on would hide the line's end and its runner's
    // marker there as the clock passes the meeting, and it stays where it
    // was put as the lines grow.
    std::vector<QLineF> lines;
    if (!velocity_) {
        for (const TRunner& runner : race.Runners()) {
            const std::vector<double> moments = BendsUntil(runner, span);
            for (std::size_t index = 1; index < moments.size(); ++index) {
                lines.emplace_back(
                    QPointF(axes.X(moments[index - 1]), axes.Y(value(runner, moments[index - 1]))),
                    QPointF(axes.X(moments[index]), axes.Y(value(runner, moments[index]))));
            }
        }
    }
    const qreal lineClearance = markerSize * EndMarkerEnlarged / 2 + lineWidth / 2;
    std::vector<QRectF> taken;
    meetingSpots_.clear();
    for (std::size_t index = 0; index < reached; ++index) {
        const TMeeting& meeting = meetings[index];
        const QString number = QString::number(index + 1);
        const QSizeF box(boldMetrics.horizontalAdvance(number) + 2 * MeetingBoxPadding,
                         boldMetrics.height());
        painter.setBrush(Qt::NoBrush);
        QRectF numberBox;
        if (velocity_) {
            const qreal x = axes.X(meeting.Time);
            painter.setPen(QPen(Qt::red, 2 * scale_, Qt::DashLine));
            painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
            // Side by side at the clear height; one over another only when
            // two meetings are too close in time for that.
            numberBox = QRectF(QPointF(x + 4, numberBaseline - boldMetrics.ascent()), box);
            while (std::any_of(
                       taken.begin(), taken.end(),
                       [&numberBox](const QRectF& other) { return numberBox.intersects(other); }) &&
                   numberBox.right() < plot_.right()) {
                numberBox.translate(box.width() + 2, 0);
            }
        } else {
            const QPointF at(axes.X(meeting.Time), axes.Y(meeting.Place));
            painter.setPen(QPen(Qt::red, 2 * scale_));
            painter.drawEllipse(at, 8 * scale_, 8 * scale_);
            numberBox = BesidePoint(box, at, plot_, taken, lines, lineClearance);
            const qreal ring = 8 * scale_;
            meetingSpots_.push_back(
                {QRectF(at - QPointF(ring, ring), at + QPointF(ring, ring)), meeting.Time});
        }
        taken.push_back(numberBox);
        meetingSpots_.push_back({numberBox, meeting.Time});
    }
    for (std::size_t index = 0; index < taken.size(); ++index) {
        DrawMeetingBox(painter, taken[index], QString::number(index + 1));
    }
    painter.setFont(font);

    // The cursor, with a dot on each line where it reads: the screen's, not
    // a saved picture's.
    if (cursor && !picture_) {
        const qreal x = axes.X(*cursor);
        painter.setPen(QPen(Qt::black, scale_, Qt::DashLine));
        painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
        for (const TRunner& runner : race.Runners()) {
            painter.setPen(QPen(Qt::black, 1.5 * scale_));
            painter.setBrush(AnimalColour(runner.Animal));
            painter.drawEllipse(QPointF(x, axes.Y(value(runner, *cursor))), 4, 4);
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();

    if (hasFocus() && !picture_) {
        DrawFocusFrame(painter, rect());
    }
}

QImage TMotionChart::Picture(qreal enlarged) {
    const QScopedValueRollback<bool> asPicture(picture_, true);
    QPixmap picture(size() * enlarged);
    picture.setDevicePixelRatio(enlarged);
    render(&picture);
    QImage image = picture.toImage();
    image.setDevicePixelRatio(1.0);
    return image;
}

void TMotionChart::AskCursorAt(int x) {
    if (plot_.width() <= 0) {
        return;
    }
    const double seconds =
        timeLow_ + double(x - plot_.left()) / plot_.width() * (timeHigh_ - timeLow_);
    emit CursorAsked(std::round(seconds));
}

void TMotionChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // On a meeting's ring or number, the cursor goes to the meeting itself,
    // not to the whole second the pixel falls in: the reading tells it.
    for (const auto& [spot, seconds] : meetingSpots_) {
        if (spot.contains(event->position())) {
            emit CursorAsked(seconds);
            return;
        }
    }
    AskCursorAt(event->position().toPoint().x());
}

void TMotionChart::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        AskCursorAt(event->position().toPoint().x());
    }
}

void TMotionChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit CursorSettled();
    }
}

void TMotionChart::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        emit CursorStepAsked(-1);
        break;
    case Qt::Key_Right:
        emit CursorStepAsked(1);
        break;
    case Qt::Key_Home:
        emit CursorAsked(0.0);
        emit CursorSettled();
        break;
    case Qt::Key_End:
        emit CursorAsked(run_.Span());
        emit CursorSettled();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace velitra
