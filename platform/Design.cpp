// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Design.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace velitra {

QColor clInfoBk() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}
QColor clHighlightText() {
    return QApplication::palette().color(QPalette::HighlightedText);
}
QColor clActiveCaption() {
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}
QColor clWindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}

namespace {

// The family the design font is drawn in: the design's own, found by the
// system's font machinery, or the stand-in the program carries.
QString designFamily = DesignFontFamily;

// Registers the fonts in the "fonts" folder beside the program, if there is
// one (the Windows build carries the stand-in there); gives whether the
// stand-in is among them.
bool InstallCarriedFonts() {
    const QDir folder(QCoreApplication::applicationDirPath() + "/fonts");
    bool standIn = false;
    for (const QString& name : folder.entryList({"*.ttf"}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(name));
        standIn = standIn || QFontDatabase::applicationFontFamilies(id).contains(StandInFontFamily);
    }
    return standIn;
}

} // namespace

void InstallDesignFont() {
    // Windows has its own "MS Sans Serif", but as a bitmap font of a few
    // fixed sizes that can be neither scaled for a classroom screen nor
    // narrowed to fit a text, and Wine has none at all: a program carrying
    // the stand-in draws every text in it, at the measures the windows are
    // fitted to on every system.
    if (InstallCarriedFonts()) {
        designFamily = StandInFontFamily;
    }
    QFont::insertSubstitution(DesignFontFamily, StandInFontFamily);
    QApplication::setFont(DesignFont(11));
}

QFont DesignFont(int pixelHeight, bool bold) {
    QFont font(designFamily);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

namespace {

constexpr int NarrowestStretch = 70; // percent of the normal width
constexpr int SmallestPixelHeight = 8;

// Narrows the widget's font to the widest stretch at which `fits` holds,
// trying `firstTry` first: text width is close to proportional to stretch,
// so a good guess saves making many fonts. Where even the narrowest stretch
// is too wide (Windows' font rasterizer rounds stretched widths up more
// than FreeType does), the narrowest font is made smaller until it fits.
template <class Fits> void NarrowFontUntil(QWidget* widget, int firstTry, Fits fits) {
    QFont font = widget->font();
    if (fits(QFontMetrics(font))) {
        return;
    }
    int stretch = std::clamp(firstTry, NarrowestStretch, 99);
    font.setStretch(stretch);
    // A guess that already fits may be a little narrower than needed.
    while (stretch < 99 && fits(QFontMetrics(font))) {
        font.setStretch(++stretch);
    }
    while (stretch > NarrowestStretch && !fits(QFontMetrics(font))) {
        font.setStretch(--stretch);
    }
    while (font.pixelSize() > SmallestPixelHeight && !fits(QFontMetrics(font))) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    widget->setFont(font);
}

} // namespace

void FitTextToWidth(QWidget* widget, const QString& text, int width) {
    const int needed = std::max(1, QFontMetrics(widget->font()).horizontalAdvance(text));
    NarrowFontUntil(widget, 100 * width / needed, [&](const QFontMetrics& metrics) {
        return metrics.horizontalAdvance(text) <= width;
    });
}

void FitWrappedTextToBox(QWidget* widget, const QString& text, QSize box) {
    NarrowFontUntil(widget, 99, [&](const QFontMetrics& metrics) {
        const QRect wrapped = metrics.boundingRect(QRect(QPoint(0, 0), QSize(box.width(), 10000)),
                                                   Qt::TextWordWrap, text);
        return wrapped.width() <= box.width() && wrapped.height() <= box.height();
    });
}

} // namespace velitra
