// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Accessibility.h"

#include "Gauge.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace velitra {

namespace {

// A combo box for screen readers: its name is its own (or its label's) and
// stays so whatever is chosen or typed; the chosen or typed text is its
// value and, when it is editable, the text of its entry. Qt's own combo box
// on Linux gives the chosen text as the name, so a box labelled "Виберіть
// тваринку" would be called "Голуб" once the pigeon is chosen.
class TComboBoxAccessible : public QAccessibleWidget {
  public:
    explicit TComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Box()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    // The drop-down list first, then the entry the pupil types into.
    int childCount() const override { return Box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Box()->view());
        }
        if (index == 1 && Box()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < childCount(); ++index) {
            const QAccessibleInterface* mine = this->child(index);
            if (mine != nullptr && mine->object() == child->object()) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QAccessibleInterface* entry = childCount() > 1 ? child(1) : nullptr;
        return entry != nullptr && entry->rect().contains(x, y) ? child(1) : nullptr;
    }
    // The box holds the keyboard focus for its entry.
    QAccessibleInterface* focusChild() const override {
        return Box()->isEditable() ? child(1) : nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// A one-line field for screen readers, as Qt's own but for the runs of its
// text's attributes. Qt 6.4 gives each character a run that ends where it
// begins, so Orca, which says a field's text run by run, leaves out its
// last character: "7000" is heard as "700", and "0" not at all. The field
// has no attributes, so its whole text is one run.
class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
  public:
    explicit TLineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType kind) override {
        if (kind == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (kind == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(kind);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Shown();
        }
        const QString text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description) {
            return Edit()->placeholderText();
        }
        return text;
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            Edit()->setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + int(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset ? QString()
                                       : Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }

    // On the screen: the character's box, from the start of the text at
    // the field's left, as far as the field shows it.
    QRect characterRect(int offset) const override {
        const QString shown = Edit()->displayText();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(Edit()->font());
        const QRect box = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        const int left = box.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect character(left, box.center().y() - metrics.height() / 2,
                              metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(Edit()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { Edit()->setCursorPosition(startIndex); }

    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

  private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // What a screen reader may read: the text, but none of a password's.
    QString Shown() const {
        return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
    }
};

// A built-in picture: an image named by what it shows, or, when it has no
// name (a plain strip of colour), blank space that screen readers pass over.
class TPictureAccessible : public QAccessibleWidget {
  public:
    explicit TPictureAccessible(QWidget* picture) : QAccessibleWidget(picture) {}

    QAccessible::Role role() const override {
        return widget()->accessibleName().isEmpty() ? QAccessible::Whitespace
                                                    : QAccessible::Graphic;
    }
};

// The loading gauge: a progress bar whose value is its progress in percent.
class TGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TGaugeAccessible(TGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType kind) override {
        if (kind == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(kind);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Gauge()->Text();
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Gauge()->Progress(); }
    void setCurrentValue(const QVariant&) override {} // only the loading show moves it
    QVariant maximumValue() const override { return TGauge::Full; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

  private:
    TGauge* Gauge() const { return static_cast<TGauge*>(widget()); }
};

// A panel given a name reads as that one text, which holds all it shows:
// its own controls are not told apart.
class TNamedPanelAccessible : public QAccessibleWidget {
  public:
    explicit TNamedPanelAccessible(QWidget* panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override {
        return Named() ? QAccessible::StaticText : QAccessible::Pane;
    }
    int childCount() const override { return Named() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        return Named() ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return Named() ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return Named() ? nullptr : QAccessibleWidget::childAt(x, y);
    }

  private:
    bool Named() const { return !widget()->accessibleName().isEmpty(); }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    QWidget* const widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("QComboBox")) {
        return new TComboBoxAccessible(static_cast<QComboBox*>(widget));
    }
    if (className == QLatin1String("QLineEdit")) {
        return new TLineEditAccessible(static_cast<QLineEdit*>(widget));
    }
    if (className == QLatin1String("velitra::TGauge")) {
        return new TGaugeAccessible(static_cast<TGauge*>(widget));
    }
    if (className == QLatin1String("velitra::TBevelPanel")) {
        return new TNamedPanelAccessible(widget);
    }
    if (className == QLatin1String("velitra::TPicture")) {
        return new TPictureAccessible(widget);
    }
    // A decoration, such as the raised dot of a formula whose label reads
    // the whole formula: blank space, with no name of its own.
    if (className == QLatin1String("velitra::TDecoration")) {
        return new QAccessibleWidget(widget, QAccessible::Whitespace);
    }
    if (className == QLatin1String("velitra::TAnnouncer")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(&CreateAccessible);
}

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName("Announcer");
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TAnnouncer::Announce(const QString& message) {
    // The message appears once the event being handled is over, after what
    // Qt tells screen readers of the controls it changed: the animal's name
    // chosen in the box is heard before its speed.
    QTimer::singleShot(0, this, [this, message] {
        // Each appearance is read, so hiding first makes a repeated message
        // heard again. While the window is hidden nothing appears and
        // nothing is read.
        hide();
        setAccessibleName(message);
        show();
    });
}

} // namespace velitra
