// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Design.h"

#include "Controls.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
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

QLabel* FinishLabel(QLabel* label, Visible visible) {
    FitTextToWidth(label, label->text(), label->width());
    label->setVisible(visible == Visible::Yes);
    return label;
}

// The name of the window property that holds its fit to the screen.
constexpr const char* DesignScaleProperty = "velitraDesignScale";

// Room a window manager's title bar and borders take around a framed window,
// in design pixels; Qt learns their true size only once the window is shown.
constexpr int TitleBarAllowance = 32;
constexpr int BorderAllowance = 8;

// Scales a length along one axis so that neighbouring controls stay
// neighbours: both edges are scaled, then the length is their distance.
int ScaleSpan(int start, int length, qreal scale, int* scaledStart) {
    *scaledStart = qRound(start * scale);
    return qRound((start + length) * scale) - *scaledStart;
}

QRect ScaleRect(const QRect& rect, qreal scale) {
    int left = 0;
    int top = 0;
    const int width = ScaleSpan(rect.x(), rect.width(), scale, &left);
    const int height = ScaleSpan(rect.y(), rect.height(), scale, &top);
    return {left, top, width, height};
}

// Fonts only ever shrink a little more than their boxes, so a text that fits
// at design size still fits.
void ScaleFont(QWidget* widget, qreal scale) {
    QFont font = widget->font();
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, int(font.pixelSize() * scale + 1e-6)));
        widget->setFont(font);
    }
}

// Scales the places, sizes and fonts of the controls laid out in `parent`,
// and of those in its plain panels; a control's own parts follow it.
void ScaleControls(QWidget* parent, qreal scale) {
    for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;
        }
        control->setGeometry(ScaleRect(control->geometry(), scale));
        if (control->testAttribute(Qt::WA_SetFont)) {
            ScaleFont(control, scale);
        }
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                FitWrappedTextToBox(label, label->text(), label->size());
            } else {
                FitTextToWidth(label, label->text(), label->width());
            }
        } else if (label == nullptr && qobject_cast<QFrame*>(control) != nullptr) {
            ScaleControls(control, scale);
        }
    }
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
    // Enter presses it while it has the focus, as Space does.
    button->setAutoDefault(true);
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
    return FinishLabel(
        SetUpLabel(new QLabel(parent), objectName, text, geometry, pixelHeight, bold, color),
        visible);
}

QLabel* PlaceDecoration(QWidget* parent, const char* objectName, const QString& text,
                        QRect geometry, int pixelHeight, bool bold, const QColor& color,
                        Visible visible) {
    return FinishLabel(
        SetUpLabel(new TDecoration(parent), objectName, text, geometry, pixelHeight, bold, color),
        visible);
}

QLabel* PlaceWrappedLabel(QWidget* parent, const char* objectName, const QString& text,
                          QRect geometry, int pixelHeight, bool bold, const QColor& color) {
    QLabel* label =
        SetUpLabel(new QLabel(parent), objectName, text, geometry, pixelHeight, bold, color);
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

qreal FitToScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        return 1.0;
    }
    QSize needed = window->size();
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        needed += QSize(2 * BorderAllowance, TitleBarAllowance + BorderAllowance);
    }
    const QSize room = screen->availableGeometry().size();
    const qreal scale = std::min(
        {1.0, qreal(room.width()) / needed.width(), qreal(room.height()) / needed.height()});
    if (scale < 1.0) {
        window->setProperty(DesignScaleProperty, scale);
        ScaleFont(window, scale);
        ScaleControls(window, scale);
        window->setFixedSize(ScaleRect(window->rect(), scale).size());
    }
    return scale;
}

qreal DesignScale(const QWidget* widget) {
    const QVariant scale = widget->window()->property(DesignScaleProperty);
    return scale.isValid() ? scale.toReal() : 1.0;
}

} // namespace velitra
