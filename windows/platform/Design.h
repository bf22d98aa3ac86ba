// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The colours, font and placement rules the windows are drawn with.
namespace velitra {

inline constexpr QRgb clMoneyGreen = qRgb(192, 220, 192);
inline constexpr QRgb clSkyBlue = qRgb(166, 202, 240);
inline constexpr QRgb clRed = qRgb(255, 0, 0);
inline constexpr QRgb clMaroon = qRgb(128, 0, 0);
inline constexpr QRgb clGreen = qRgb(0, 128, 0);
inline constexpr QRgb clOlive = qRgb(128, 128, 0);
inline constexpr QRgb clNavy = qRgb(0, 0, 128);
inline constexpr QRgb clPurple = qRgb(128, 0, 128);
inline constexpr QRgb clTeal = qRgb(0, 128, 128);
inline constexpr QRgb clBlue = qRgb(0, 0, 255);
inline constexpr QRgb clFuchsia = qRgb(255, 0, 255);
inline constexpr QRgb clYellow = qRgb(255, 255, 0);

// The system colours: tooltip background, selected-item text, active title
// bar and window text, taken from the platform's palette.
QColor clInfoBk();
QColor clHighlightText();
QColor clActiveCaption();
QColor clWindowText();

// The windows are designed for "MS Sans Serif"; where a system lacks it,
// or the program carries the stand-in beside it (in fonts/, on Windows),
// Liberation Sans stands in.
inline constexpr const char* DesignFontFamily = "MS Sans Serif";
inline constexpr const char* StandInFontFamily = "Liberation Sans";
void InstallDesignFont();

// The design font at a character height in pixels.
QFont DesignFont(int pixelHeight, bool bold = false);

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

// Narrows the widget's font just enough for `text` to fit into `width`
// pixels, where the stand-in font is wider than the font it replaces.
void FitTextToWidth(QWidget* widget, const QString& text, int width);
void FitWrappedTextToBox(QWidget* widget, const QString& text, QSize box);

// Sets the colour of a widget's text.
void SetTextColor(QWidget* widget, const QColor& color);

// Fills a widget's background with a colour.
void SetBackground(QWidget* widget, const QColor& color);

// A push button in the bold design font at a character height in pixels.
// Enter presses it while it has the focus, but it is not a default button:
// Enter elsewhere in the window does not press it.
QPushButton* PlaceButton(QWidget* parent, const char* objectName, const QString& caption,
                         QRect geometry, int pixelHeight);

// Places a window of the given client size in the middle of its screen.
void CentreOnScreen(QWidget* window);

// Shrinks a window laid out in design pixels, when it would not fit the
// available area of its screen (a high scale factor on a small screen), by
// the one factor that makes it fit: every control's place, size and font.
// Texts are fitted to their shrunk boxes again. Gives the factor, 1 when
// the window fits as designed. Call it once the window's controls exist.
qreal FitToScreen(QWidget* window);

// The factor by which FitToScreen shrank the widget's window; 1 if it did not.
qreal DesignScale(const QWidget* widget);

} // namespace velitra
