// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceTrack.h"

#include "AnimalTable.h"
#include "Controls.h"
#include "Design.h"
#include "race/AxisScale.h"
#include "race/MeetingMarks.h"
#include "race/RaceRun.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceText.h"

#include <QPainter>
#include <algorithm>

namespace velitra {

namespace {

// Room, in pixels, of a lane's name on the left and the ruler's numbers below.
constexpr int NameRoom = 110;
constexpr int Margin = 8;

} // namespace

TRaceTrack::TRaceTrack(const TRaceRun& run, const TAnimalPictures& pictures, QWidget* parent)
    : QWidget(parent), run_(run), pictures_(pictures), scaled_(pictures.size()) {
    setObjectName("RaceTrack");
    setAccessibleName("Бігова доріжка");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 140);
}

void TRaceTrack::SetScale(qreal scale) {
    scale_ = scale;
    update();
}

const QPixmap& TRaceTrack::LanePicture(int animal, int height) {
    if (height != scaledHeight_ || run_.Generation() != scaledGeneration_) {
        scaledHeight_ = height;
        scaledGeneration_ = run_.Generation();
        const qreal ratio = devicePixelRatioF();
        for (std::size_t index = 0; index < pictures_.size(); ++index) {
            if (pictures_[index].isNull()) {
                scaled_[index] = QPixmap();
                continue;
            }
            scaled_[index] =
                pictures_[index].scaledToHeight(qRound(height * ratio), Qt::SmoothTransformation);
            scaled_[index].setDevicePixelRatio(ratio);
        }
    }
    return scaled_[static_cast<std::size_t>(animal - 1)];
}

void TRaceTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TRaceFonts fonts = BeginRaceDrawing(painter, this, scale_);
    const QFont& font = fonts.Plain;
    const QFont& bold = fonts.Bold;
    const int margin = qRound(Margin * scale_);
    const QFontMetrics metrics(font);
    // Room for the longest name in the table with its arrow.
    int nameRoom = qRound(NameRoom * scale_);
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        nameRoom = std::max(
            nameRoom, metrics.horizontalAdvance(FromUtf8(Animal(animal).Name) + " ←") + 2 * margin);
    }

    // The meetings' labels above the lanes, the lanes, the ruler and its
    // numbers below. The ruler's scale depends only on the field's width,
    // so the labels can be laid out before the field's height is known.
    const TRace& race = run_.Race();
    const int lanes = std::max<int>(1, static_cast<int>(race.Size()));
    const int rulerRoom = 2 * metrics.height() + margin;
    const int fieldWidth = width() - nameRoom - 2 * margin;
    const TPlaceRange range = PlaceRange(race, run_.Span());
    const int wantedTicks = std::clamp(fieldWidth / 90, MinAxisTicks, 12);
    const TAxisScale axis = ChooseAxis(TAxisQuantity::Place, range.Low, range.High, wantedTicks);
    const auto across = [&](double metres) {
        return nameRoom + (metres - axis.Low) / (axis.High - axis.Low) * fieldWidth;
    };

    // Every meeting of the span gets its room now, the reached ones drawn:
    // each label in the first row where it covers no other, over the
    // field only, so no lane's name is hidden. When they would take more
    // rows than the track can spare, each gets its number instead, as the
    // chart numbers them in its list.
    const auto& meetings = run_.Meetings();
    const QFontMetrics boldMetrics(bold);
    const int spareRows =
        std::max(1, (height() - rulerRoom - 2 * margin) / (3 * boldMetrics.height()));
    QStringList labels;
    std::vector<std::pair<qreal, qreal>> spans;
    std::vector<int> rows;
    for (const bool numbered : {false, true}) {
        labels.clear();
        spans.clear();
        for (std::size_t index = 0; index < meetings.size(); ++index) {
            labels << (numbered ? QString::number(index + 1)
                                : FromUtf8(MeetingLabel(race, meetings[index], run_.Units())));
            const qreal labelWidth =
                boldMetrics.horizontalAdvance(labels.back()) + 2 * MeetingBoxPadding;
            const qreal left = std::clamp(across(meetings[index].Place) - labelWidth / 2,
                                          qreal(nameRoom), width() - margin - labelWidth);
            spans.push_back({left, left + labelWidth});
        }
        rows = StackRows(spans, 4);
        const int used = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end()) + 1;
        if (used <= spareRows) {
            break;
        }
    }
    const int labelRows =
        std::max(1, rows.empty() ? 1 : *std::max_element(rows.begin(), rows.end()) + 1);
    const int labelsTop = margin;
    const QRect field(nameRoom, labelsTop + labelRows * (boldMetrics.height() + 2), fieldWidth,
                      height() - rulerRoom - margin - labelsTop -
                          labelRows * (boldMetrics.height() + 2));
    const qreal laneHeight = qreal(field.height()) / lanes;

    // The ruler.
    painter.setPen(QPen(Qt::black, 1));
    const qreal rulerY = field.bottom() + 2;
    painter.drawLine(QPointF(field.left(), rulerY), QPointF(field.right(), rulerY));
    for (std::size_t tick = 0; tick < axis.Ticks.size(); ++tick) {
        const qreal x = across(axis.Ticks[tick]);
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(x, field.top()), QPointF(x, rulerY));
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(x, rulerY), QPointF(x, rulerY + 5));
        const QString label = QString::fromStdString(axis.Labels[tick]);
        const qreal labelWidth = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(x - labelWidth / 2, rulerY + 5 + metrics.ascent()), label);
    }
    painter.drawText(QPointF(field.right() - metrics.horizontalAdvance("x, км"),
                             rulerY + 5 + metrics.height() + metrics.ascent()),
                     "x, " + FromUtf8(axis.Unit.Name));

    // Each runner on its lane: name and marker on the left, a stroke at its
    // start, its picture (or name) at its place now.
    const double now = run_.Time();
    const int pictureHeight = std::max(8, int(laneHeight) - 6);
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        const TRunner& runner = race[slot];
        const QRectF lane(0, field.top() + slot * laneHeight, width(), laneHeight);
        if (slot % 2 == 1) {
            painter.fillRect(lane, QColor(245, 245, 245));
        }
        const qreal middle = lane.center().y();
        DrawMarker(painter, runner.Animal, QPointF(margin + 6 * scale_, middle), 11 * scale_);
        painter.setPen(Qt::black);
        const QString name = FromUtf8(RunnerName(race, slot, TWordCase::Nominative)) +
                             (runner.Direction == TDirection::Right ? " →" : " ←");
        painter.drawText(QPointF(margin + 16 * scale_, middle + metrics.ascent() / 2.0 - 1), name);
        painter.setPen(QPen(AnimalColour(runner.Animal), 2 * scale_));
        const qreal start = across(runner.Start);
        painter.drawLine(QPointF(start, lane.top() + 2), QPointF(start, lane.bottom() - 2));

        // The picture (or name) over its place, but kept on the track, off
        // the lane's name; the stroke under it marks the place itself.
        const qreal place = across(Position(runner, now));
        const auto onTrack = [&field, place](qreal boxWidth) {
            return std::clamp(place - boxWidth / 2, qreal(field.left()),
                              std::max(qreal(field.left()), field.right() - boxWidth));
        };
        const QPixmap& picture = LanePicture(runner.Animal, pictureHeight);
        if (!picture.isNull()) {
            const QSizeF size = picture.deviceIndependentSize();
            painter.drawPixmap(QPointF(onTrack(size.width()), middle - size.height() / 2), picture);
        } else {
            const QString animal = FromUtf8(Animal(runner.Animal).Name);
            const qreal boxWidth = boldMetrics.horizontalAdvance(animal) + 8;
            const QRectF box(onTrack(boxWidth), middle - boldMetrics.height() / 2.0 - 2, boxWidth,
                             boldMetrics.height() + 4);
            painter.setPen(QPen(AnimalColour(runner.Animal), 2 * scale_));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(box, 4, 4);
            painter.setFont(bold);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, animal);
            painter.setFont(font);
            painter.setBrush(Qt::NoBrush);
        }
        painter.setPen(QPen(AnimalColour(runner.Animal), 2 * scale_));
        painter.drawLine(QPointF(place, lane.bottom() - 3), QPointF(place, lane.bottom()));
    }

    // The meetings reached, each across the track at its place, with who,
    // when and where (or its number) above it.
    painter.setFont(bold);
    for (std::size_t index = 0; index < run_.MeetingsReached(); ++index) {
        const qreal x = across(meetings[index].Place);
        painter.setPen(QPen(Qt::red, 2 * scale_, Qt::DashLine));
        painter.drawLine(QPointF(x, field.top()), QPointF(x, rulerY));
        const QRectF box(spans[index].first, labelsTop + rows[index] * (boldMetrics.height() + 2),
                         spans[index].second - spans[index].first, boldMetrics.height());
        DrawMeetingBox(painter, box, labels[index]);
    }
    painter.setFont(font);
}

} // namespace velitra
