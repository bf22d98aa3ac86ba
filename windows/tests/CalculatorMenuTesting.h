// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Shared by the tests of the calculator's window menu and its keys: a shown,
// active calculator, its menu and the menu on screen.

#include "WindowTesting.h"
#include "main.h"

#include <QAction>
#include <QMenu>
#include <memory>

namespace velitra::testing {

// The list position of Голуб, animal 4, whose picture the fixture provides.
inline constexpr int PigeonPosition = 3;
inline constexpr int Pigeon = 4;

class CalculatorMenuFixture : public QObject {
    Q_OBJECT

  protected:
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<TFormAnimal> form_;
    std::unique_ptr<MessageBoxAnswerer> boxes_; // answers any box, so none can hang a test

    template <class T = QWidget> T* Control(const char* name) const {
        return FindControl<T>(form_.get(), name);
    }
    QMenu* WindowMenu() const { return Control<QMenu>("PopupMenuWindow"); }
    // The menu on screen now, if any: the window's or a control's own.
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    void Focus(const char* name) {
        QWidget* control = Control(name);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
    static QStringList ItemTexts(const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? "—" : action->text());
        }
        return texts;
    }
    static const QStringList& WindowMenuItems() {
        static const QStringList items{"Перегони тварин\tF2", "Довідка\tF1", "Задачі\tF3"};
        return items;
    }

  protected slots:
    void initTestCase() {
        // The picture of the animal chosen in some rows, and nothing else.
        data_ = std::make_unique<DataFolder>(QStringList{"Голуб.bmp"});
    }
    void init() {
        form_ = std::make_unique<TFormAnimal>();
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        boxes_ = std::make_unique<MessageBoxAnswerer>();
    }
    void cleanup() {
        if (QMenu* menu = OpenMenu()) {
            menu->close();
        }
        QTRY_VERIFY(OpenMenu() == nullptr);
        QVERIFY2(boxes_->Seen().isEmpty(), qPrintable(boxes_->Seen().value(0).text));
        boxes_.reset();
        form_.reset();
    }
};

} // namespace velitra::testing
