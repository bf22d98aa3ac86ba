// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace velitra {

// Space as the race window's "Старт"/"Пауза", wherever the focus is: on the
// chart, the table, the track, a control clicked with the mouse. Only a text
// field keeps it, for typing, and a button, tick box, radio or list that
// the teacher moved to with Tab, which Space presses as on any other
// window; a tick box merely clicked keeps no Space, so a pause is never a
// silent untick.
class TStartPauseKey : public QObject {
    Q_OBJECT

  public:
    // Watches `window` and every control in it as it is now.
    explicit TStartPauseKey(QWidget* window);

  signals:
    // Space was pressed where it starts or pauses the race.
    void Pressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The control the Tab key moved to last, while it keeps the focus.
    QPointer<QObject> tabbedTo_;
};

} // namespace velitra
