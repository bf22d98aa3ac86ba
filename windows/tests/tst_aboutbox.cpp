// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Unit2.h"
#include "WindowTesting.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

// Checks the about box as the user meets it: its fixed layout and texts, what a screen reader
// finds, the ways to dismiss it and where it reappears. Every test function, and every row of a
// data-driven one, gets a fresh box, shown and active, from init, and cleanup destroys it, so
// hiding or moving one box cannot affect the next test. The ways to dismiss it are functions
// stored in a test table, so their type is declared here as a meta-type.
Q_DECLARE_METATYPE(std::function<void(TAboutBox&)>)

class TestAboutBox : public QObject {
    Q_OBJECT

    std::unique_ptr<TAboutBox> about_;

  private slots:
    void init() {
        about_ = std::make_unique<TAboutBox>();
        about_->show();
        // Showing a window does not make it active at once, and until it is,
        // QApplication::focusWidget() does not give the OK button that asDesigned expects.
        QVERIFY(QTest::qWaitForWindowActive(about_.get()));
    }
    void cleanup() { about_.reset(); }

    void asDesigned() {
        QCOMPARE(about_->size(), QSize(295, 212));
        QCOMPARE(about_->windowTitle(), "Про програму");
        QVERIFY(!about_->isModal());
        QVERIFY(!(about_->windowFlags() & Qt::WindowMinMaxButtonsHint));
        // Equal minimum and maximum sizes keep the user from resizing the box.
        QCOMPARE(about_->minimumSize(), about_->maximumSize());
        QCOMPARE(about_->findChild<QLabel*>("ProductName")->text(), "Велітра");
        // The project's version, which a release sets in one place.
        QCOMPARE(about_->findChild<QLabel*>("Version")->text(), "Version " VELITRA_VERSION);
        auto* ok = about_->findChild<QPushButton*>("OkButton");
        QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
        QCOMPARE(ok->toolTip(), "Вихід");
        QCOMPARE(QApplication::focusWidget(), ok);
        QCOMPARE(about_->findChild<QWidget*>("Panel1")->geometry(), QRect(8, 16, 281, 161));
        QVERIFY(!about_->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
    }

    // A screen reader reads the credits as one text, in reading order; the
    // labels are not read apart from it.
    void readsWhole() {
        QAccessibleInterface* panel =
            QAccessible::queryAccessibleInterface(about_->findChild<QWidget*>("Panel1"));
        QCOMPARE(panel->role(), QAccessible::StaticText);
        QCOMPARE(panel->text(QAccessible::Name),
                 "Велітра. Version " VELITRA_VERSION ". Команда проєкту Велітра. урок фізики. "
                 "ліцензія GNU GPL. "
                 "Фізика, 7 клас: рівномірний рух. Швидкість, час і пройдений шлях. "
                 "Розроблено в грудні 2026 р.");
        QCOMPARE(panel->childCount(), 0);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(about_.get());
        QStringList parts;
        for (int index = 0; index < window->childCount(); ++index) {
            parts.append(window->child(index)->text(QAccessible::Name));
        }
        // Exactly two entries, the panel first: a label exposed beside the panel would add a third
        // and be read twice.
        QCOMPARE(parts, QStringList({panel->text(QAccessible::Name), "OK"}));
    }

    void hiddenBy_data() {
        QTest::addColumn<std::function<void(TAboutBox&)>>("act");
        QTest::newRow("OK button") << std::function<void(TAboutBox&)>([](TAboutBox& box) {
            QTest::mouseClick(box.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        });
        QTest::newRow("Esc") << std::function<void(TAboutBox&)>(
            [](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        // The key is sent to the box, not to its button, so the box itself must lead Enter to
        // closing.
        QTest::newRow("Enter") << std::function<void(TAboutBox&)>(
            [](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QTest::newRow("close box")
            << std::function<void(TAboutBox&)>([](TAboutBox& box) { box.close(); });
    }
    void hiddenBy() {
        QFETCH(std::function<void(TAboutBox&)>, act);
        act(*about_);
        QVERIFY(!about_->isVisible());
        QVERIFY(about_->findChild<QPushButton*>("OkButton") != nullptr); // hidden, not destroyed
        // The same object must be able to appear again: the program makes one about box and keeps
        // it for the whole run.
        about_->show();
        QVERIFY(about_->isVisible());
    }

    void shownAgainWhereItWasLeft() {
        // The shift makes the place differ from the one the box first got, so a box put back there
        // on showing would fail: from (100, 100), say, it must return at (140, 130).
        const QPoint moved = about_->pos() + QPoint(40, 30);
        about_->move(moved);
        about_->findChild<QPushButton*>("OkButton")->click();
        about_->show();
        QCOMPARE(about_->pos(), moved);
    }
};

VELITRA_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
