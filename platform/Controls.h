// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string_view>

class QPushButton;

// The controls the windows are built from: the program's own kinds, and
// how each control is placed in a window, at its design place in the
// design font and colour.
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

// A click area that shows a built-in picture, its glyph (a resource name,
// see DesignPixmap), as a flat button does; pressed, the glyph sinks.
class TPictureButton : public TClickArea {
    Q_OBJECT

  public:
    TPictureButton(const QString& glyph, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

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

enum class Visible { Yes, No };

// A label at a fixed place, drawn in the design font and colour; its text
// is fitted into the designed width (see FitTextToWidth).
QLabel* PlaceLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                   int pixelHeight, bool bold, const QColor& color, Visible visible = Visible::Yes);

// The same for a label that only decorates (see TDecoration): screen readers
// pass over it.
QLabel* PlaceDecoration(QWidget* parent, const char* objectName, const QString& text,
                        QRect geometry, int pixelHeight, bool bold, const QColor& color,
                        Visible visible = Visible::Yes);

// The same for a word-wrapped label: the wrapped text fits the whole box.
QLabel* PlaceWrappedLabel(QWidget* parent, const char* objectName, const QString& text,
                          QRect geometry, int pixelHeight, bool bold, const QColor& color);

// A text that shows a value, such as a speed or a distance, from the
// top-left of its box in the bold design font; a screen reader reads the
// value as its name and `description` as what it is.
QLabel* PlaceStaticText(QWidget* parent, const char* objectName, QRect geometry, int pixelHeight,
                        const QColor& color, const QString& description);

// The program's texts, kept as UTF-8 by the core, as Qt shows them.
QString FromUtf8(std::string_view text);

// A push button for a window laid out by Qt's layouts. Enter presses it
// while it has the focus, as Space does, but it is not a default button:
// Enter elsewhere in the window does not press it.
QPushButton* MakeButton(QWidget* parent, const char* objectName, const QString& caption);

// A one-line field that Tab selects whole, as Qt's own does, but only once
// a screen reader has been told it has the focus. Qt selects in the focus
// event itself, so its selection and cursor reach the screen reader before
// the focus does: Orca then takes the field as already focused and says
// nothing of it, neither its name nor its value.
class TTextField : public QLineEdit {
    Q_OBJECT

  public:
    explicit TTextField(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A one-line field (TTextField) for a window laid out by Qt's layouts,
// named for screen readers.
QLineEdit* MakeEdit(QWidget* parent, const char* objectName, const QString& accessibleName);

// The line beside a field that says why what was typed cannot be read,
// hidden while there is nothing to say.
QLabel* MakeProblemLine(QWidget* parent, const char* objectName);

// Shows a field's problem on its line and to a screen reader in the
// field's description; an empty problem clears both.
void ShowProblem(QWidget* field, QLabel* line, std::string_view problem);

// A push button in the bold design font at a character height in pixels,
// with what it does told to screen readers, where given. Enter presses it
// while it has the focus, but it is not a default button: Enter elsewhere in
// the window does not press it.
QPushButton* PlaceButton(QWidget* parent, const char* objectName, const QString& caption,
                         QRect geometry, int pixelHeight, const QString& description = {});

// A field for a whole number of hours, minutes or seconds: a one-line edit
// in the bold 13-pixel design font, named for screen readers.
QLineEdit* PlaceTimeEdit(QWidget* parent, const char* objectName, QRect geometry,
                         const QColor& color, const QString& accessibleName);

// A built-in picture (see TPicture) at a fixed place.
TPicture* PlacePicture(QWidget* parent, const char* objectName, const QString& resource,
                       QRect geometry);

// A click area (see TClickArea) at a fixed place, its hint shown on hover
// and read as its name.
TClickArea* PlaceClickArea(QWidget* parent, const char* objectName, QRect geometry,
                           const QString& hint);

} // namespace velitra
