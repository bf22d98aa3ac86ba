// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The teacher's window: the key and the worksheet for the class code and
// count in its fields, as the core makes them, handed to the sheet writer.

#include "SavedFile.h"
#include "WindowTesting.h"
#include "teacher/TeacherWindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

TClassCode Code(const char* text) {
    return ReadClassCode(text).Code;
}

// What the sheet writer was given.
struct Written {
    QString path;
    std::string text; // SheetText of the sheet
};

} // namespace

class TestFormTeacher : public WindowTest {
    Q_OBJECT

    std::unique_ptr<TFormTeacher> form_;
    QList<Written> written_;
    bool writerFails_ = false;

    QWidget* Window() const override { return form_.get(); }

  private slots:
    void init() {
        written_.clear();
        writerFails_ = false;
        form_ = std::make_unique<TFormTeacher>([this](const TSheet& sheet, const QString& path) {
            if (writerFails_) {
                CannotSave(path, "Permission denied");
            }
            written_.append({path, SheetText(sheet)});
        });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        WatchBoxes();
    }
    void cleanup() {
        CheckBoxes();
        form_.reset();
    }

    // Its title says whose it is, the focus starts in the class code, the
    // count's label says its range, and F1 asks for the help.
    void opens() {
        QCOMPARE(form_->windowTitle(), "Велітра — для вчителя");
        QVERIFY(Control("EditClassCode")->hasFocus());
        QWidget* count = Control("EditPupilCount");
        auto* form = qobject_cast<QFormLayout*>(count->parentWidget()->layout());
        QVERIFY(form != nullptr);
        auto* label = qobject_cast<QLabel*>(form->labelForField(count));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString("Кількість &учнів (1–%1):").arg(MaxPupils));
        QCOMPARE(label->buddy(), count);
        QSignalSpy help(form_.get(), &TFormTeacher::HelpWindowAsked);
        form_->ShortcutHelpActivated();
        QCOMPARE(help.count(), 1);
    }

    // The key and the worksheet for the teacher's code and count, as the
    // core makes them, handed to the writer with the path.
    void teacherSheets_data() {
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("pupils");
        QTest::newRow("key, 3 pupils") << true << 3;
        QTest::newRow("key, the most pupils") << true << MaxPupils;
        QTest::newRow("worksheet, 17 pupils") << false << 17;
    }
    void teacherSheets() {
        QFETCH(bool, key);
        QFETCH(int, pupils);
        Control<QLineEdit>("EditClassCode")->setText(" 7-Б");
        Control<QLineEdit>("EditPupilCount")->setText(QString::number(pupils));
        const QString path = "/класи/Ключ 7-Б.pdf";
        if (key) {
            form_->SaveKeyTo(path);
        } else {
            form_->SaveWorksheetTo(path);
        }
        QCOMPARE(written_.size(), 1);
        QCOMPARE(written_[0].path, path);
        const TSheet expected =
            key ? MakeAnswerKey(Code("7-Б"), pupils) : MakeWorksheet(Code("7-Б"), pupils);
        QCOMPARE(Q(written_[0].text), Q(SheetText(expected)));
    }

    void teacherFieldsSayWhy_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pupils");
        QTest::addColumn<QString>("problem");
        QTest::newRow("one pupil too many")
            << "7-Б" << QString::number(MaxPupils + 1)
            << "Ключ і аркуші — не більше ніж для " + QString::number(MaxPupils) + " учнів";
        QTest::newRow("no count") << "7-Б"
                                  << ""
                                  << "Введіть, скільки учнів у класі";
        QTest::newRow("no code") << ""
                                 << "30"
                                 << "Введіть код класу";
    }
    void teacherFieldsSayWhy() {
        QFETCH(QString, code);
        QFETCH(QString, pupils);
        QFETCH(QString, problem);
        Control<QLineEdit>("EditClassCode")->setText(code);
        Control<QLineEdit>("EditPupilCount")->setText(pupils);
        AnnouncementListener listener(form_.get());
        // The button asks for no file name while a field cannot be read.
        QTest::mouseClick(Control("ButtonKey"), Qt::LeftButton);
        form_->SaveWorksheetTo("/класи/аркуш.pdf");
        QVERIFY(written_.isEmpty());
        const char* line = code.isEmpty() ? "LabelClassCodeProblem" : "LabelPupilCountProblem";
        QCOMPARE(Text(line), problem);
        QVERIFY(Control(line)->isVisible());
        QTRY_COMPARE(listener.Heard(), (QStringList{problem, problem}));
    }

    // A sheet that cannot be written: the error box names the file and the
    // reason, and the window carries on.
    void sheetNotWritten() {
        Control<QLineEdit>("EditClassCode")->setText("7-Б");
        Control<QLineEdit>("EditPupilCount")->setText("30");
        writerFails_ = true;
        const QString path = "/класи/Ключ 7-Б.pdf";
        // As the key button's handler runs it: the error reaches the error box.
        Guarded(form_.get(), &TFormTeacher::SaveKeyTo)(path);
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QCOMPARE(boxes_->Seen().first().text, "Не вдалося зберегти файл \"" +
                                                  QDir::toNativeSeparators(path) +
                                                  "\": Permission denied");
        writerFails_ = false;
        form_->SaveKeyTo(path);
        QCOMPARE(written_.size(), 1);
    }
};

VELITRA_TEST_MAIN(TestFormTeacher)
#include "tst_formteacher.moc"
