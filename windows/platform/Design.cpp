// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Design.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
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

void InstallDesignFont() {
    QFont::insertSubstitution(DesignFontFamily, StandInFontFamily);
    QApplication::setFont(DesignFont(11));
}

QFont DesignFont(int pixelHeight, bool bold) {
    QFont font(DesignFontFamily);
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

namespace {

constexpr int NarrowestStretch = 70; // percent of the normal width

// Narrows the widget's font to the widest stretch at which `fits` holds,
// trying `firstTry` first: text width is close to proportional to stretch,
// so a good guess saves making many fonts.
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
    widget->setFont(font);
}

QLabel* NewLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                 int pixelHeight, bool bold, const QColor& color) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(DesignFont(pixelHeight, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    SetTextColor(label, color);
    return label;
}

} // namespace

void SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QPushButton* PlaceButton(QWidget* parent, const char* objectName, const QString& caption,
                         QRect geometry, int pixelHeight) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFont(DesignFont(pixelHeight, true));
    button->setAutoDefault(false);
    return button;
}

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

QLabel* PlaceLabel(QWidget* parent, const char* objectName, const QString& text, QRect geometry,
                   int pixelHeight, bool bold, const QColor& color, Visible visible) {
    QLabel* label = NewLabel(parent, objectName, text, geometry, pixelHeight, bold, color);
    FitTextToWidth(label, text, geometry.width());
    label->setVisible(visible == Visible::Yes);
    return label;
}

QLabel* PlaceWrappedLabel(QWidget* parent, const char* objectName, const QString& text,
                          QRect geometry, int pixelHeight, bool bold, const QColor& color) {
    QLabel* label = NewLabel(parent, objectName, text, geometry, pixelHeight, bold, color);
    label->setWordWrap(true);
    FitWrappedTextToBox(label, text, geometry.size());
    return label;
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace velitra
