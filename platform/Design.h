// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

// The colours and the font the windows are drawn with, and the font
// narrowed where a text would not fit its box.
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

// Narrows the widget's font just enough for `text` to fit into `width`
// pixels, where the stand-in font is wider than the font it replaces.
void FitTextToWidth(QWidget* widget, const QString& text, int width);
void FitWrappedTextToBox(QWidget* widget, const QString& text, QSize box);

// Sets the colour of a widget's text.
void SetTextColor(QWidget* widget, const QColor& color);

// Fills a widget's background with a colour.
void SetBackground(QWidget* widget, const QColor& color);

} // namespace velitra
