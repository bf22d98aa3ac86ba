// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace velitra {

// An invisible area laid over a picture that acts as a button: a click
// presses it, and so do Space and Enter once Tab has brought the focus to it,
// which a frame then shows. A click does not take the focus.
class TClickArea : public QAbstractButton {
    Q_OBJECT

  public:
    explicit TClickArea(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A flat button showing a built-in picture, its glyph (a resource name, see
// DesignPixmap). Tab brings the focus to it, shown by a frame, and Space or
// Enter then presses it; a click presses it without taking the focus.
class TPictureButton : public QAbstractButton {
    Q_OBJECT

  public:
    TPictureButton(const QString& glyph, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString glyph_;
};

// A built-in picture (a resource name, see DesignPixmap) stretched over the
// whole widget. A screen reader reads it as an image by its accessible name,
// or passes over it when it has none.
class TPicture : public QWidget {
    Q_OBJECT

  public:
    TPicture(const QString& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString picture_;
};

// A label that only decorates, such as the raised dot of a formula whose
// own label reads out the whole formula: screen readers pass over it.
class TDecoration : public QLabel {
    Q_OBJECT

  public:
    explicit TDecoration(QWidget* parent) : QLabel(parent) {}
};

// The keyboard focus frame of the program's own controls: two lines, dark
// outside and light inside, seen on any picture.
void DrawFocusFrame(QPainter& painter, const QRect& box);

// A panel framed by a lowered outer bevel and a raised inner bevel.
class TBevelPanel : public QFrame {
    Q_OBJECT

  public:
    TBevelPanel(const QColor& background, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velitra
