// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Shared by the calculator window's tests: the calculator shown with its
// about window, the animals' pictures and the about sound in a working folder
// of its own, and the steps a pupil takes on the window.

#include "Unit2.h"
#include "WindowTesting.h"
#include "main.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace velitra::testing {

// The pictures of the eight animals, which the calculator shows as each is
// chosen.
inline const QStringList AnimalPictures{"Метелик.bmp", "Бджілка.bmp", "Черепаха.bmp", "Голуб.bmp",
                                        "Страус.bmp",  "Зайчик.bmp",  "Вовк.bmp",     "Слон.bmp"};

// The calculator window and its about window, and the steps on them. A test
// class derives from it and calls SetUp() in init() and TearDown() in
// cleanup().
class CalculatorTest : public WindowTest {
  protected:
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TFormAnimal> form_;

    QWidget* Window() const override { return form_.get(); }
    bool FormulaShown() const {
        const bool shown = Shown("Label14");
        for (const char* part : {"Label15", "Label16", "Label17", "StaticTextRezult"}) {
            if (Shown(part) != shown) {
                qFatal("formula group split at %s", part);
            }
        }
        return shown;
    }
    void ChooseAnimal(int listPosition) {
        Control<QComboBox>("ComboBoxAnimalName")->setCurrentIndex(listPosition);
    }
    void TypeTimes(const QString& hours, const QString& minutes, const QString& seconds) {
        Control<QLineEdit>("EditGod")->setText(hours);
        Control<QLineEdit>("EditHv")->setText(minutes);
        Control<QLineEdit>("EditSec")->setText(seconds);
    }
    void ActivateWindow() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void SetUp() {
        data_ = std::make_unique<DataFolder>(AnimalPictures + QStringList{"Karlson.mp3"});
        form_ = std::make_unique<TFormAnimal>();
        about_ = std::make_unique<TAboutBox>();
        BringForwardWhen(form_.get(), &TFormAnimal::AboutWindowAsked, about_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        WatchBoxes();
    }
    void TearDown() {
        CheckBoxes();
        form_.reset();
        about_.reset();
        data_.reset();
    }
};

} // namespace velitra::testing
