// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/Motion.h"
#include "race/MotionTable.h"

#include <QTableWidget>
#include <cstddef>
#include <vector>

namespace velitra {

// "Таблиця руху" in the race window: the table the run gives, cell by cell
// as the model writes it; the meetings that fall on a row in bold red, told
// in their hints; and the row of the moment read out marked in pale yellow.
class TRaceTableView : public QTableWidget {
    Q_OBJECT

  public:
    explicit TRaceTableView(QWidget* parent);

    // Shows `table` of `race`, its first `rows` rows written and the rest
    // left blank (while the pupils predict), none of them marked; nothing
    // at all for no race.
    void ShowTable(const TMotionTable& table, const TRace& race,
                   const std::vector<TMeeting>& meetings, std::size_t rows);
    // The same, when the rows to write are not those written.
    void ShowRows(const TMotionTable& table, const TRace& race,
                  const std::vector<TMeeting>& meetings, std::size_t rows);
    // Marks the row, in place of the one marked before, and scrolls to it.
    void MarkRow(std::size_t row);

  protected:
    // A new font (the projector's scale): rows and columns fit it again.
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void FitToFont();

    int markedRow_ = -1;
    std::size_t rowsWritten_ = 0;
};

} // namespace velitra
