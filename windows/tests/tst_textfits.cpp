// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Unit2.h"
#include "WindowTesting.h"
#include "main.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

// Every text of every window fits its designed box in the font actually
// used, so the stand-in font never clips a word.
class TestTextFits : public QObject {
    Q_OBJECT

    std::unique_ptr<TFormAnimal> form_;
    // Both windows live as long as the test object, because the data rows carry bare pointers to
    // controls that these windows own.
    std::unique_ptr<TAboutBox> about_;

  private slots:
    // Qt Test runs this before it asks for the data rows, so both windows exist by the time
    // textFits_data() walks through their controls.
    void initTestCase() {
        form_ = std::make_unique<TFormAnimal>();
        about_ = std::make_unique<TAboutBox>();
    }

    void textFits_data() {
        QTest::addColumn<QWidget*>("control");
        for (QWidget* window :
             {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(about_.get())}) {
            // The search is recursive, so controls nested inside panels or group boxes get rows
            // too.
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const bool hasText = (qobject_cast<QLabel*>(control) &&
                                      !qobject_cast<QLabel*>(control)->text().isEmpty()) ||
                                     (qobject_cast<QAbstractButton*>(control) &&
                                      !qobject_cast<QAbstractButton*>(control)->text().isEmpty());
                if (hasText) {
                    QTest::addRow("%s.%s", qPrintable(window->objectName()),
                                  qPrintable(control->objectName()))
                        << control;
                }
            }
        }
    }
    void textFits() {
        QFETCH(QWidget*, control);
        const QFontMetrics metrics(control->font());
        const QRect box = control->geometry();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A wrapped label is laid out at its box's width, with 10000 px of height so that the
            // height measured is what the text needs. A single word wider than the box still
            // sticks out, and the width check catches it.
            const QRect needed =
                label->wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap,
                                           label->text())
                    : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
            QVERIFY2(needed.width() <= box.width(),
                     qPrintable(QString("%1 px wide in %2").arg(needed.width()).arg(box.width())));
            // Two pixels of excess height are tolerated: a box 15 px high accepts text of 17 px
            // and fails at 18.
            QVERIFY2(
                needed.height() <= box.height() + 2,
                qPrintable(QString("%1 px high in %2").arg(needed.height()).arg(box.height())));
        } else {
            // The cast cannot give null here, since rows are made for labels and buttons only.
            auto* button = qobject_cast<QAbstractButton*>(control);
            const int room = box.width() - 6; // the button's frame and margins
            const int needed = metrics.horizontalAdvance(button->text());
            QVERIFY2(needed <= room, qPrintable(QString("%1 px wide in %2").arg(needed).arg(room)));
        }
        // geometry() is relative to the parent, so the corner is mapped to the window before the
        // two rectangles are compared.
        const QRect inWindow(control->mapTo(control->window(), QPoint(0, 0)), box.size());
        QVERIFY(control->window()->rect().contains(inWindow));
    }
};

VELITRA_TEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
