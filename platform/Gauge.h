// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QWidget>

namespace velitra {

// A horizontal progress gauge from 0 to 100: a single-line border, the bar in
// the active title bar's colour on white, and the percentage drawn centred
// over it. Screen readers read it as a progress bar with its name and value,
// and hear its progress only while its window is the active one: once the
// pupil has moved on to another window, its steps are no news to them.
class TGauge : public QWidget {
    Q_OBJECT

  public:
    static constexpr int Full = 100; // percent

    explicit TGauge(QWidget* parent);

    int Progress() const { return progress_; }
    // Sets the progress, held within 0 to Full.
    void SetProgress(int progress);
    // Raises the progress by `step`, held within 0 to Full.
    void AddProgress(int step);
    // The percentage as drawn: "37%".
    QString Text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int progress_ = 0;
};

} // namespace velitra
