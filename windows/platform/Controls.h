// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <QWidget>

namespace velitra {

// An invisible area that answers a mouse click, laid over a picture.
class TClickArea : public QWidget {
    Q_OBJECT

  public:
    explicit TClickArea(QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// A flat button showing a picture; it never takes the keyboard focus, so it
// answers only the mouse.
class TPictureButton : public QAbstractButton {
    Q_OBJECT

  public:
    TPictureButton(const QPixmap& glyph, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap glyph_;
};

// A panel framed by a lowered outer bevel and a raised inner bevel.
class TBevelPanel : public QFrame {
    Q_OBJECT

  public:
    TBevelPanel(const QColor& background, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velitra
