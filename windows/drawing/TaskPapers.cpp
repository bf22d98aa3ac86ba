// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/TaskPapers.h"

#include "Controls.h"
#include "Design.h"
#include "SavedFile.h"
#include "drawing/RaceDrawing.h"
#include "drawing/TaskChartDrawing.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace velitra {

namespace {

// The page is drawn at 720 dots per inch, ten dots to a point: fine enough
// that placing texts and lines in whole dots moves nothing visibly.
constexpr int Resolution = 720;                      // dots per inch
constexpr qreal Point = Resolution / 72.0;           // dots per point
constexpr qreal Millimetre = Resolution / 25.4;      // dots per millimetre
const QMarginsF PageMargins(20.0, 15.0, 15.0, 12.0); // millimetres: left, top, right, bottom

// The chart of a graph task, below its text: small enough that the
// pupil's ten tasks with it still fit on one page.
constexpr qreal ChartWidth = 95.0;  // millimetres
constexpr qreal ChartHeight = 58.0; // millimetres

enum class TFace { Title, Header, Heading, Body, Footer, ChartLabel, ChartTitle };

QFont FaceFont(TFace face) {
    struct TFaceSize {
        qreal Points;
        bool Bold;
    };
    static constexpr TFaceSize sizes[] = {
        {16.0, true},  // Title
        {8.0, false},  // Header
        {12.5, true},  // Heading
        {10.5, false}, // Body
        {8.0, false},  // Footer
        {7.5, false},  // ChartLabel
        {8.0, true},   // ChartTitle
    };
    const TFaceSize size = sizes[static_cast<int>(face)];
    // The font the program carries (installed beside it on Windows), whose
    // glyphs the PDF embeds, so the sheet looks the same everywhere.
    QFont font(StandInFontFamily);
    font.setPointSizeF(size.Points);
    font.setBold(size.Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct TTextPiece {
    TFace Face = TFace::Body;
    QPointF Baseline;
    QString Text;
};

struct TChartPiece {
    QRectF Box;
    const TSheetItem* Item = nullptr;
};

struct TPage {
    std::vector<TTextPiece> Texts;
    std::vector<TChartPiece> Charts;
};

// Sets the sheet's texts into pages: the title on top of the first page and
// small on top of the others; each pupil's block starting on a new page
// where it does not fit on this one, and a block taller than a page
// continuing under its heading repeated. Items are never split.
class TPaperLayout {
  public:
    TPaperLayout(const TSheet& sheet, QPaintDevice* device)
        : sheet_(sheet), device_(device), width_(device->width()),
          bottom_(device->height() - 2.0 * Metrics(TFace::Footer).lineSpacing()) {}

    std::vector<TPage> Pages() {
        StartPage();
        for (const TSheetBlock& block : sheet_.Blocks) {
            PlaceBlock(block);
        }
        return std::move(pages_);
    }

  private:
    static constexpr qreal ItemIndent = 6.0 * Millimetre;
    static constexpr qreal ItemGap = 2.5 * Point;
    static constexpr qreal BlockGap = 9.0 * Point;

    QFontMetricsF Metrics(TFace face) const { return QFontMetricsF(FaceFont(face), device_); }

    void StartPage() {
        pages_.emplace_back();
        y_ = 0.0;
        const bool first = pages_.size() == 1;
        const TFace face = first ? TFace::Title : TFace::Header;
        Place(face, 0.0, FromUtf8(sheet_.Title));
        y_ += (first ? 0.5 : 1.0) * Metrics(TFace::Body).lineSpacing();
        top_ = y_;
    }

    void Place(TFace face, qreal x, const QString& text) {
        const QFontMetricsF metrics = Metrics(face);
        pages_.back().Texts.push_back({face, QPointF(x, y_ + metrics.ascent()), text});
        y_ += metrics.lineSpacing();
    }

    // The item's text broken into lines that fit beside its indent.
    std::vector<QString> Lines(const TSheetItem& item) const {
        const QString text = FromUtf8(item.Text);
        QTextLayout layout(text, FaceFont(TFace::Body), device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        std::vector<QString> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width_ - ItemIndent);
            lines.push_back(text.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        return lines;
    }

    qreal ItemHeight(const TSheetItem& item) const {
        const qreal text =
            static_cast<qreal>(Lines(item).size()) * Metrics(TFace::Body).lineSpacing();
        return text + ItemGap + (item.Chart ? ChartHeight * Millimetre + ItemGap : 0.0);
    }

    void PlaceBlock(const TSheetBlock& block) {
        const QString heading = FromUtf8(block.Heading);
        const qreal headingHeight = Metrics(TFace::Heading).lineSpacing();
        qreal height = headingHeight;
        for (const TSheetItem& item : block.Items) {
            height += ItemHeight(item);
        }
        if (y_ + height > bottom_ && y_ > top_) {
            StartPage();
        }
        Place(TFace::Heading, 0.0, heading);
        bool itemsOnPage = false;
        for (const TSheetItem& item : block.Items) {
            if (itemsOnPage && y_ + ItemHeight(item) > bottom_) {
                StartPage();
                Place(TFace::Heading, 0.0, heading + " (продовження)");
            }
            for (const QString& line : Lines(item)) {
                Place(TFace::Body, ItemIndent, line);
            }
            y_ += ItemGap;
            if (item.Chart) {
                const QRectF box(ItemIndent, y_, ChartWidth * Millimetre, ChartHeight * Millimetre);
                pages_.back().Charts.push_back({box, &item});
                y_ += box.height() + ItemGap;
            }
            itemsOnPage = true;
        }
        y_ += BlockGap;
    }

    const TSheet& sheet_;
    QPaintDevice* device_;
    qreal width_;  // dots
    qreal bottom_; // dots: the lowest a block's line may reach, above the footer
    qreal top_ = 0.0;
    qreal y_ = 0.0;
    std::vector<TPage> pages_;
};

// The chart as printed: black on white, thin lines, small type.
TTaskChartLook PaperChartLook() {
    TTaskChartLook look;
    look.Labels = FaceFont(TFace::ChartLabel);
    look.Titles = FaceFont(TFace::ChartTitle);
    look.Gap = 1.5 * Millimetre;
    look.Grid = QPen(QColor(150, 150, 150), 0.5 * Point);
    look.Axes = QPen(Qt::black, 0.8 * Point);
    look.LineWidth = 1.6 * Point;
    look.AnimalColours = false;
    return look;
}

} // namespace

void WriteSheetPdf(const TSheet& sheet, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         PageMargins, QPageLayout::Millimeter));
        writer.setTitle(FromUtf8(sheet.Title));
        writer.setCreator("Велітра");

        QPainter painter;
        if (!painter.begin(&writer)) {
            CannotSave(path, "не вдалося почати PDF");
        }
        painter.setRenderHint(QPainter::Antialiasing);
        const std::vector<TPage> pages = TPaperLayout(sheet, &writer).Pages();
        const QFontMetricsF footerMetrics(FaceFont(TFace::Footer), &writer);
        const qreal footerTop = writer.height() - footerMetrics.lineSpacing();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0 && !writer.newPage()) {
                CannotSave(path, "не вдалося почати нову сторінку PDF");
            }
            painter.setPen(Qt::black);
            for (const TTextPiece& text : pages[page].Texts) {
                painter.setFont(FaceFont(text.Face));
                painter.drawText(text.Baseline, text.Text);
            }
            for (const TChartPiece& chart : pages[page].Charts) {
                DrawTaskChart(painter, chart.Box, *chart.Item->Chart, chart.Item->Race,
                              PaperChartLook());
            }

            painter.setPen(QPen(QColor(120, 120, 120), 0.5 * Point));
            painter.drawLine(
                QPointF(0.0, footerTop - 0.5 * footerMetrics.lineSpacing()),
                QPointF(writer.width(), footerTop - 0.5 * footerMetrics.lineSpacing()));
            painter.setPen(QColor(60, 60, 60));
            painter.setFont(FaceFont(TFace::Footer));
            const qreal baseline = footerTop + footerMetrics.ascent();
            painter.drawText(QPointF(0.0, baseline), FromUtf8(sheet.Footer));
            const QString number = QString("Сторінка %1 з %2").arg(page + 1).arg(pages.size());
            painter.drawText(
                QPointF(writer.width() - footerMetrics.horizontalAdvance(number), baseline),
                number);
        }
        // The PDF's last objects and its trailer are written here: a sheet
        // cut short must not be saved as if it were whole.
        if (!painter.end()) {
            CannotSave(path, "не вдалося завершити PDF");
        }
    }
    SaveWholeFile(path, buffer.data());
}

} // namespace velitra
