// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Controls.h"

#include "Design.h"
#include "Pictures.h"
#include "ScreenFit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <qdrawutil.h>

namespace velitra {

// Builds and paints the small controls that the program's windows are laid out from. The Place
// functions each create one child of the given parent, name and position it, and return it for the
// caller to connect or fill. Labels and decorations share one path: SetUpLabel sets text, box and
// font, then FinishLabel fits the text and settles visibility. The classes paint themselves, and
// DrawFocusFrame gives both kinds of click area the same keyboard focus mark.
TClickArea::TClickArea(QWidget* parent) : QAbstractButton(parent) {
    // Tab reaches the area, but a mouse click leaves the focus where it was, so clicking does not
    // bring up the frame.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

// Draws nothing without the focus, so whatever lies beneath the area shows through.
void TClickArea::paintEvent(QPaintEvent*) {
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect());
    }
}

// Holding Enter down clicks once: the repeats end here and are not handed to the base class
// either.
void TClickArea::keyPressEvent(QKeyEvent* event) {
    // Enter presses it, as it does a focused push button; Space is a
    // button's own key already.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QAbstractButton::keyPressEvent(event);
    } else if (!event->isAutoRepeat()) {
        click();
    }
}

TPictureButton::TPictureButton(const QString& glyph, QWidget* parent)
    : TClickArea(parent), glyph_(glyph) {}

// Replaces the base class's painting, so it draws the focus frame itself, last, to keep it above
// the glyph.
void TPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Smoothed where the screen's scale enlarges or shrinks it; at 100 % it
    // is drawn as it always was.
    const qreal fit = DesignScale(this);
    // The product decides, not either factor alone: a ratio of 2 with a fit of 0.5 gives 1.0 and
    // stays unsmoothed, while 1 with 1.5 is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() * fit != 1.0);
    // The glyph at its own size from the top-left corner, clipped by the
    // button; pressed, it sinks by a pixel, as a flat picture button does.
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawPixmap(offset, DesignPixmap(glyph_, devicePixelRatioF(), fit));
    if (hasFocus()) {
        DrawFocusFrame(painter, rect());
    }
}

TPicture::TPicture(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

// Stretches the picture to fill the widget whatever its proportions. The pixmap is asked for at
// each painting, so a move to a screen with another pixel ratio is followed.
void TPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), DesignPixmap(picture_, devicePixelRatioF()));
}

// Draws a black ring at the edge and a white one just inside, so one of them stands out on dark
// and light backgrounds alike. For a 10 by 6 box at 0,0 the black rows are y 0 and 5, and the
// black sides x 0 and 9 from y 1 to 4; the white ring then takes the 8 by 4 box at 1,1.
void DrawFocusFrame(QPainter& painter, const QRect& box) {
    // Filled bands rather than lines, so that no edge falls between device
    // pixels at a fractional scale.
    const auto band = [&painter](const QRect& outer, const QColor& color) {
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), 1)), color);
        painter.fillRect(QRect(QPoint(outer.left(), outer.bottom()), QSize(outer.width(), 1)),
                         color);
        // The sides start below the top row and stop above the bottom one, as the rows already
        // cover the corners.
        painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(1, inner.height())), color);
        painter.fillRect(QRect(QPoint(outer.right(), inner.top()), QSize(1, inner.height())),
                         color);
    };
    band(box, Qt::black);
    band(box.adjusted(1, 1, -1, -1), Qt::white);
}

TBevelPanel::TBevelPanel(const QColor& background, QWidget* parent) : QFrame(parent) {
    SetBackground(this, background);
}

void TBevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QPalette& colours = palette();
    // With no fill brush given, only the one-pixel edges are drawn: a sunken ring outside a raised
    // one, which together look like a groove around the panel.
    qDrawShadePanel(&painter, rect(), colours, /*sunken=*/true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), colours, /*sunken=*/false, 1);
}

namespace {

// Expects a label already created with its parent and returns the same one, so that calls can be
// nested. Visibility is left alone.
QLabel* SetUpLabel(QLabel* label, const char* objectName, const QString& text, QRect geometry,
                   int pixelHeight, bool bold, const QColor& color) {
    label->setText(text);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(DesignFont(pixelHeight, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    SetTextColor(label, color);
    return label;
}

// Must follow SetUpLabel, since it reads back the text and width set there. Hiding explicitly
// matters: the label then stays hidden when its parent is shown.
QLabel* FinishLabel(QLabel* label, Visible visible) {
    FitTextToWidth(label, label->text(), label->width());
    label->setVisible(visible == Visible::Yes);
    return label;
}

} // namespace

QLabel* PlaceLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                   int pixelHeight, bool bold, const QColor& color, Visible visible) {
    return FinishLabel(
        SetUpLabel(new QLabel(parent), objectName, text, geometry, pixelHeight, bold, color),
        visible);
}

// Differs from PlaceLabel only in the class created, by which the accessibility factory recognises
// it as blank space.
QLabel* PlaceDecoration(QWidget* parent, const char* objectName, const QString& text,
                        QRect geometry, int pixelHeight, bool bold, const QColor& color,
                        Visible visible) {
    return FinishLabel(
        SetUpLabel(new TDecoration(parent), objectName, text, geometry, pixelHeight, bold, color),
        visible);
}

// Fits the text to the box's height as well as its width, hence no FinishLabel. Visibility is not
// set, so a label added to a parent already on screen needs showing by the caller.
QLabel* PlaceWrappedLabel(QWidget* parent, const char* objectName, const QString& text,
                          QRect geometry, int pixelHeight, bool bold, const QColor& color) {
    QLabel* label =
        SetUpLabel(new QLabel(parent), objectName, text, geometry, pixelHeight, bold, color);
    label->setWordWrap(true);
    FitWrappedTextToBox(label, text, geometry.size());
    return label;
}

// Starts without text and fits nothing, so the box must have room for the longest text the caller
// will set.
QLabel* PlaceStaticText(QWidget* parent, const char* objectName, QRect geometry, int pixelHeight,
                        const QColor& color, const QString& description) {
    auto* text = new QLabel(parent);
    text->setObjectName(objectName);
    text->setGeometry(geometry);
    text->setFont(DesignFont(pixelHeight, true));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(text, color);
    // A screen reader reads the shown number as the name; this says what it is.
    text->setAccessibleDescription(description);
    return text;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* MakeButton(QWidget* parent, const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Enter presses it while it has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

TTextField::TTextField(QWidget* parent) : QLineEdit(parent) {}

void TTextField::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
         reason != Qt::ShortcutFocusReason) ||
        hasSelectedText()) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // Qt's accessible focus event follows this handler: the text is
    // selected after it, once the event loop is back.
    QFocusEvent unselecting(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&unselecting);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
}

QLineEdit* MakeEdit(QWidget* parent, const char* objectName, const QString& accessibleName) {
    auto* edit = new TTextField(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QLabel* MakeProblemLine(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    SetTextColor(label, clMaroon);
    label->setVisible(false);
    return label;
}

void ShowProblem(QWidget* field, QLabel* line, std::string_view problem) {
    const QString text = FromUtf8(problem);
    line->setText(text);
    line->setVisible(!text.isEmpty());
    field->setAccessibleDescription(text);
}

QPushButton* PlaceButton(QWidget* parent, const char* objectName, const QString& caption,
                         QRect geometry, int pixelHeight, const QString& description) {
    QPushButton* button = MakeButton(parent, objectName, caption);
    button->setGeometry(geometry);
    button->setFont(DesignFont(pixelHeight, true));
    if (!description.isEmpty()) {
        button->setAccessibleDescription(description);
    }
    return button;
}

QLineEdit* PlaceTimeEdit(QWidget* parent, const char* objectName, QRect geometry,
                         const QColor& color, const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setGeometry(geometry);
    edit->setFont(DesignFont(13, true));
    SetTextColor(edit, color);
    // The field shows only what is typed, so its purpose has to come from this name.
    edit->setAccessibleName(accessibleName);
    return edit;
}

// Sets no accessible name, and a nameless picture is passed over by screen readers; a picture that
// means something needs one from the caller.
TPicture* PlacePicture(QWidget* parent, const char* objectName, const QString& resource,
                       QRect geometry) {
    auto* picture = new TPicture(resource, parent);
    picture->setObjectName(objectName);
    picture->setGeometry(geometry);
    return picture;
}

TClickArea* PlaceClickArea(QWidget* parent, const char* objectName, QRect geometry,
                           const QString& hint) {
    auto* area = new TClickArea(parent);
    area->setObjectName(objectName);
    area->setGeometry(geometry);
    // The area has no text of its own, so the hint serves both the mouse, as a tooltip, and screen
    // readers, as the name.
    area->setToolTip(hint);
    area->setAccessibleName(hint);
    return area;
}

} // namespace velitra
