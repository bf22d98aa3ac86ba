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

// The chart of a graph task, below its text.
constexpr qreal ChartWidth = 95.0;  // millimetres
constexpr qreal ChartHeight = 58.0; // millimetres
// The box for an answer, and the square a code's character is written in.
constexpr qreal AnswerBoxWidth = 60.0;   // millimetres
constexpr qreal AnswerBoxHeight = 9.0;   // millimetres
constexpr qreal CharacterBox = 8.0;      // millimetres
constexpr qreal CharacterGroupGap = 4.0; // millimetres

enum class TFace { Title, Header, Heading, Body, Footer, ChartLabel, ChartTitle, ColumnHeading };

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
        {9.5, true},   // ColumnHeading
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
    std::vector<QLineF> Rules; // a grid's lines
    std::vector<QRectF> Boxes; // the boxes to write answers and codes into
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
    static constexpr qreal CellPadding = 1.2 * Millimetre;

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
        return Wrapped(FromUtf8(item.Text), TFace::Body, width_ - ItemIndent);
    }

    std::vector<QString> Wrapped(const QString& text, TFace face, qreal width) const {
        QTextLayout layout(text, FaceFont(face), device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        std::vector<QString> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back(text.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        return lines;
    }

    qreal ItemHeight(const TSheetItem& item) const {
        const qreal lineSpacing = Metrics(TFace::Body).lineSpacing();
        const qreal text = static_cast<qreal>(Lines(item).size()) * lineSpacing;
        return text + ItemGap + (item.Chart ? ChartHeight * Millimetre + ItemGap : 0.0) +
               item.WorkLines * lineSpacing +
               (item.BoxCaption.empty() ? 0.0 : AnswerBoxHeight * Millimetre + ItemGap) +
               (item.CharacterBoxes.empty() ? 0.0 : CharacterBox * Millimetre + ItemGap);
    }

    // The room to work, the answer's box with its caption and the code's
    // squares, below an item's text and chart.
    void PlaceBoxes(const TSheetItem& item) {
        TPage& page = pages_.back();
        y_ += item.WorkLines * Metrics(TFace::Body).lineSpacing();
        if (!item.BoxCaption.empty()) {
            const QFontMetricsF metrics = Metrics(TFace::Body);
            const QString caption = FromUtf8(item.BoxCaption);
            const qreal height = AnswerBoxHeight * Millimetre;
            page.Texts.push_back(
                {TFace::Body,
                 QPointF(ItemIndent, y_ + (height + metrics.ascent() - metrics.descent()) / 2.0),
                 caption});
            const qreal left = ItemIndent + metrics.horizontalAdvance(caption) + 2.0 * Millimetre;
            page.Boxes.emplace_back(left, y_, AnswerBoxWidth * Millimetre, height);
            y_ += height + ItemGap;
        }
        qreal x = ItemIndent;
        for (const int group : item.CharacterBoxes) {
            for (int i = 0; i < group; ++i) {
                page.Boxes.emplace_back(x, y_, CharacterBox * Millimetre,
                                        CharacterBox * Millimetre);
                x += CharacterBox * Millimetre;
            }
            x += CharacterGroupGap * Millimetre;
        }
        if (!item.CharacterBoxes.empty()) {
            y_ += CharacterBox * Millimetre + ItemGap;
        }
    }

    // Where each column of the grid starts, in dots, and where the last ends.
    std::vector<qreal> ColumnEdges() const {
        std::vector<qreal> edges{0.0};
        int share = 0;
        for (const TSheetColumn& column : sheet_.Columns) {
            share += column.Share;
            edges.push_back(width_ * share / 100.0);
        }
        return edges;
    }

    // A row of the grid: each cell's text wrapped in its column.
    std::vector<std::vector<QString>> RowLines(const std::vector<std::string>& cells,
                                               TFace face) const {
        const std::vector<qreal> edges = ColumnEdges();
        std::vector<std::vector<QString>> lines;
        for (std::size_t i = 0; i < cells.size() && i + 1 < edges.size(); ++i) {
            lines.push_back(
                Wrapped(FromUtf8(cells[i]), face, edges[i + 1] - edges[i] - 2.0 * CellPadding));
        }
        return lines;
    }

    qreal RowHeight(const std::vector<std::vector<QString>>& lines, TFace face) const {
        std::size_t most = 1;
        for (const std::vector<QString>& cell : lines) {
            most = std::max(most, cell.size());
        }
        return static_cast<qreal>(most) * Metrics(face).lineSpacing() + 2.0 * CellPadding;
    }

    // The row's cells side by side, ruled round.
    void PlaceRow(const std::vector<std::string>& cells, TFace face) {
        const std::vector<std::vector<QString>> lines = RowLines(cells, face);
        const std::vector<qreal> edges = ColumnEdges();
        const QFontMetricsF metrics = Metrics(face);
        const qreal height = RowHeight(lines, face);
        TPage& page = pages_.back();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t k = 0; k < lines[i].size(); ++k) {
                const qreal baseline = y_ + CellPadding +
                                       static_cast<qreal>(k) * metrics.lineSpacing() +
                                       metrics.ascent();
                page.Texts.push_back(
                    {face, QPointF(edges[i] + CellPadding, baseline), lines[i][k]});
            }
        }
        page.Rules.emplace_back(0.0, y_, width_, y_);
        page.Rules.emplace_back(0.0, y_ + height, width_, y_ + height);
        for (const qreal edge : edges) {
            page.Rules.emplace_back(edge, y_, edge, y_ + height);
        }
        y_ += height;
    }

    std::vector<std::string> ColumnHeadings() const {
        std::vector<std::string> headings;
        for (const TSheetColumn& column : sheet_.Columns) {
            headings.push_back(column.Heading);
        }
        return headings;
    }

    // A pupil's block as a grid: the heading, the columns' headings, a row
    // an item; on a new page, both headings again.
    void PlaceGridBlock(const TSheetBlock& block) {
        const QString heading = FromUtf8(block.Heading);
        const std::vector<std::string> headings = ColumnHeadings();
        const qreal headingsHeight =
            Metrics(TFace::Heading).lineSpacing() +
            RowHeight(RowLines(headings, TFace::ColumnHeading), TFace::ColumnHeading);
        qreal height = headingsHeight;
        for (const TSheetItem& item : block.Items) {
            height += RowHeight(RowLines(item.Cells, TFace::Body), TFace::Body);
        }
        if (y_ + height > bottom_ && y_ > top_) {
            StartPage();
        }
        Place(TFace::Heading, 0.0, heading);
        PlaceRow(headings, TFace::ColumnHeading);
        for (const TSheetItem& item : block.Items) {
            if (y_ + RowHeight(RowLines(item.Cells, TFace::Body), TFace::Body) > bottom_) {
                StartPage();
                Place(TFace::Heading, 0.0, heading + " (продовження)");
                PlaceRow(headings, TFace::ColumnHeading);
            }
            PlaceRow(item.Cells, TFace::Body);
        }
        y_ += BlockGap;
    }

    void PlaceBlock(const TSheetBlock& block) {
        if (!sheet_.Columns.empty()) {
            PlaceGridBlock(block);
            return;
        }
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
            PlaceBoxes(item);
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
            painter.setPen(QPen(Qt::black, 0.5 * Point));
            for (const QLineF& rule : pages[page].Rules) {
                painter.drawLine(rule);
            }
            for (const QRectF& box : pages[page].Boxes) {
                painter.drawRect(box);
            }
            for (const TTextPiece& text : pages[page].Texts) {
                painter.setFont(FaceFont(text.Face));
                painter.drawText(text.Baseline, text.Text);
            }
            for (const TChartPiece& chart : pages[page].Charts) {
                DrawTaskChart(painter, chart.Box, *chart.Item->Chart, PaperChartLook());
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
