// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceTableView.h"

#include "race/RaceText.h"

#include <QEvent>
#include <QHeaderView>

namespace velitra {

namespace {

// The row of the moment read out: a pale yellow under the numbers, the
// meetings' red still readable on it.
const QColor CurrentRowColour(255, 243, 176);

} // namespace

TRaceTableView::TRaceTableView(QWidget* parent) : QTableWidget(parent) {
    setObjectName("TableMotion");
    setAccessibleName("Таблиця руху");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table (the arrows walk it); a cell is current, never
    // selected, so the row marked stays what is seen.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    verticalHeader()->hide();
    setMinimumWidth(160);
}

void TRaceTableView::ShowTable(const TMotionTable& table, const TRace& race,
                               const std::vector<TMeeting>& meetings, std::size_t rows) {
    clear();
    markedRow_ = -1;
    rowsWritten_ = rows;
    if (race.Empty()) {
        // No race, no table: not even the times of one.
        setRowCount(0);
        setColumnCount(0);
        return;
    }
    setColumnCount(int(table.Columns.size()));
    setRowCount(int(table.Times.size()));
    QStringList headers;
    for (std::size_t column = 0; column < table.Columns.size(); ++column) {
        const QString heading = QString::fromStdString(table.Columns[column]);
        headers << heading;
        // A runner's heading in two lines, its name over what is listed
        // ("Зайчик" over "x, м"), so that its column is as narrow as its
        // numbers and four columns fit the designed window; a screen
        // reader hears it in one.
        auto* header = new QTableWidgetItem(
            column == 0 ? heading : QString(heading).replace(heading.indexOf(", "), 2, "\n"));
        header->setData(Qt::AccessibleTextRole, heading);
        setHorizontalHeaderItem(int(column), header);
    }
    for (std::size_t row = 0; row < table.Times.size(); ++row) {
        for (std::size_t column = 0; column < table.Columns.size(); ++column) {
            const QString text =
                row < rows ? QString::fromStdString(table.CellText(row, column)) : QString();
            auto* cell = new QTableWidgetItem(text);
            // A screen reader hears the cell with its headings, whole.
            const QString time = "t = " + QString::fromStdString(table.CellText(row, 0)) + " " +
                                 QString::fromUtf8(table.Units.Time.Name.data(),
                                                   qsizetype(table.Units.Time.Name.size()));
            cell->setData(Qt::AccessibleTextRole,
                          row >= rows   ? headers[int(column)] + ": ще не відомо"
                          : column == 0 ? time
                                        : headers[int(column)] + ": " + text + ", " + time);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(int(row), int(column), cell);
        }
    }
    // A meeting that falls on a row: its two runners' places in bold, the
    // meeting told in their hint.
    for (const TMeeting& meeting : meetings) {
        const std::optional<std::size_t> row = table.RowOn(meeting.Time);
        if (!row || *row >= rows) {
            continue;
        }
        for (const std::size_t slot : {meeting.First, meeting.Second}) {
            QTableWidgetItem* cell = item(int(*row), int(slot) + 1);
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
            cell->setForeground(QColor(Qt::red));
            cell->setToolTip(QString::fromStdString(MeetingText(race, meeting)));
            cell->setData(Qt::AccessibleTextRole, cell->data(Qt::AccessibleTextRole).toString() +
                                                      ", зустріч: " + cell->toolTip());
        }
    }
    FitToFont();
}

void TRaceTableView::focusInEvent(QFocusEvent* event) {
    // Entered, it stands on a cell, which a screen reader names; set only
    // now, so that filling the table says nothing while it has no focus.
    if (!currentIndex().isValid() && rowCount() > 0) {
        setCurrentCell(0, 0);
    }
    QTableWidget::focusInEvent(event);
}

void TRaceTableView::FitToFont() {
    // A row a line and a half of the text high; each column as wide as its
    // widest number or heading.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    horizontalHeader()->setFont(font());
    resizeColumnsToContents();
}

void TRaceTableView::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToFont();
    }
}

void TRaceTableView::ShowRows(const TMotionTable& table, const TRace& race,
                              const std::vector<TMeeting>& meetings, std::size_t rows) {
    if (rows != rowsWritten_) {
        ShowTable(table, race, meetings, rows);
    }
}

void TRaceTableView::MarkRow(std::size_t row) {
    const int at = int(row);
    if (at == markedRow_ || at >= rowCount()) {
        return;
    }
    const auto mark = [this](int marked, const QBrush& brush) {
        for (int column = 0; column < columnCount(); ++column) {
            item(marked, column)->setBackground(brush);
        }
    };
    if (markedRow_ >= 0) {
        mark(markedRow_, QBrush());
    }
    mark(at, CurrentRowColour);
    markedRow_ = at;
    scrollToItem(item(at, 0));
}

} // namespace velitra
