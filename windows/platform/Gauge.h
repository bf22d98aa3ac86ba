// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QProgressBar>

namespace velitra {

// A horizontal progress gauge from 0 to 100: a single-line border, the bar in
// the active title bar's colour on white, and the percentage drawn centred
// over it. Being a progress bar, it tells screen readers its name and value.
class TGauge : public QProgressBar {
    Q_OBJECT

  public:
    explicit TGauge(QWidget* parent);

    int Progress() const { return value(); }
    // Raises the progress by `step`, held within 0 to 100.
    void AddProgress(int step);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velitra
