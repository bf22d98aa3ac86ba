// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the tasks window's tests share: the window made and shown for each
// test, and a pupil's start and answers in it.

#pragma once

#include "WindowTesting.h"
#include "tasks/TasksWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <memory>

namespace velitra::testing {

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

inline TClassCode Code(const char* text) {
    return ReadClassCode(text).Code;
}

// A number that is surely wrong for the task: the answer plus one.
inline QString WrongNumber(const TTask& task) {
    return Q(DecimalText({task.Answer.Number.Hundredths + 100}));
}

// The tasks window made and shown for each test, and what a pupil does in it.
class TasksWindowTest : public WindowTest {
    Q_OBJECT

  protected:
    std::unique_ptr<TFormTasks> form_;

    QWidget* Window() const override { return form_.get(); }
    QString Feedback() const { return Control<QTextBrowser>("TextFeedback")->toPlainText(); }
    void Start(const QString& code, const QString& pupil) {
        Control<QLineEdit>("EditClassCode")->setText(code);
        Control<QLineEdit>("EditPupil")->setText(pupil);
        QTest::mouseClick(Control("ButtonStart"), Qt::LeftButton);
        Said();
    }
    // Lets the window say what the last event made it say, so that a
    // listener made next hears only what comes after.
    static void Said() { QCoreApplication::processEvents(); }
    // Answers the task shown: the number as typed, the unit picked and the
    // animal picked, then "Перевірити".
    void Answer(const QString& number, TUnit unit, int option = -1) {
        Control<QLineEdit>("EditAnswer")->setText(number);
        auto* units = Control<QComboBox>("ComboUnit");
        units->setCurrentIndex(units->findData(int(unit)));
        Control<QComboBox>("ComboOption")->setCurrentIndex(option);
        QTest::mouseClick(Control("ButtonCheck"), Qt::LeftButton);
        Said();
    }
    void AnswerRight(const TTask& task) {
        Answer(Q(DecimalText(task.Answer.Number)), task.Answer.Unit, task.RightOption);
    }
    void AnswerWrong(const TTask& task) {
        Answer(WrongNumber(task), task.Answer.Unit, task.RightOption);
    }

  private slots:
    void init() {
        form_ = std::make_unique<TFormTasks>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        WatchBoxes();
    }
    void cleanup() {
        CheckBoxes();
        form_.reset();
    }
};

} // namespace velitra::testing
