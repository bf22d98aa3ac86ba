// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The teacher's window: the key and the worksheet for the class code and
// count in its fields, as the core makes them, handed to the sheet writer.

#include "SavedFile.h"
#include "WindowTesting.h"
#include "tasks/TaskResults.h"
#include "teacher/TeacherWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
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
    // By the version chosen, the newest unless the teacher picks another.
    void teacherSheets_data() {
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<int>("version"); // 0: as the window opens
        QTest::newRow("key, 3 pupils") << true << 3 << 0;
        QTest::newRow("key, the most pupils") << true << MaxPupils << 0;
        QTest::newRow("worksheet, 17 pupils") << false << 17 << 0;
        QTest::newRow("key, version 1") << true << 5 << 1;
        QTest::newRow("worksheet, version 1") << false << 2 << 1;
    }
    void teacherSheets() {
        QFETCH(bool, key);
        QFETCH(int, pupils);
        QFETCH(int, version);
        auto* versions = Control<QComboBox>("ComboGeneratorVersion");
        QCOMPARE(versions->currentText(), Q(GeneratorVersionText(GeneratorVersion)));
        if (version != 0) {
            versions->setCurrentText(Q(GeneratorVersionText(version)));
        }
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
        const int used = version == 0 ? GeneratorVersion : version;
        const TSheet expected = key ? MakeAnswerKey(Code("7-Б"), pupils, used)
                                    : MakeWorksheet(Code("7-Б"), pupils, used);
        QVERIFY(written_[0].text.ends_with("версія " + std::to_string(used) + "\n"));
        QCOMPARE(Q(written_[0].text), Q(SheetText(expected)));
    }

    void teacherFieldsSayWhy_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pupils");
        QTest::addColumn<QString>("problem");
        QTest::newRow("one pupil too many")
            << "7-Б" << QString::number(MaxPupils + 1)
            << "Ключ і аркуші — не більше ніж для " + QString::number(MaxPupils) + " учнів";
        QTest::newRow("no pupils")
            << "7-Б"
            << "0"
            << "Кількість учнів — ціле число від 1 до " + QString::number(MaxPupils);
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

    // Pasted lines of register numbers and codes: each shown as the core
    // reads it, the count said; saved, the file is the core's CSV.
    void resultsCheckedAndSaved() {
        const TClassCode code = Code("7-Б");
        std::vector<TOutcome> outcomes(static_cast<std::size_t>(TasksPerSet), TOutcome::FirstTry);
        outcomes[4] = TOutcome::SecondTry;
        const std::string pasted =
            "3 " + EncodeResult(code, {3, 1, GeneratorVersion, outcomes}) + "\n4 K7M-2QX\n";
        Control<QLineEdit>("EditClassCode")->setText("7-Б");
        Control<QPlainTextEdit>("EditCodes")->setPlainText(Q(pasted));
        AnnouncementListener listener(form_.get());
        Click("ButtonCheckResults");
        const std::vector<TResultLine> lines = CheckResultLines(code, pasted);
        QStringList expected;
        for (const TResultLine& line : lines) {
            expected << Q(line.Text);
        }
        QCOMPARE(Control<QTextBrowser>("TextResults")->toPlainText(), expected.join('\n'));
        QVERIFY(expected[0].startsWith("№ 3: спроба 1, 9 з першої спроби, 1 з другої, з 10."));
        QTRY_COMPARE(listener.Heard(), QStringList{"Прочитано кодів: 1 з 2 рядків."});
        QTemporaryDir folder;
        const QString path = folder.filePath("Результати 7-Б.csv");
        form_->SaveResultsTo(path);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray::fromStdString(ResultsCsv(lines)));
    }

    // Nothing to check, or no class code: said beside the field, no file.
    void resultsNeedLinesAndACode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no lines") << "7-Б"
                                  << " \n\n"
                                  << QByteArray("LabelCodesProblem")
                                  << Q(std::string(NoResultLinesText));
        QTest::newRow("no class code")
            << ""
            << "3 K7M-2QX-9TR4" << QByteArray("LabelClassCodeProblem") << "Введіть код класу";
    }
    void resultsNeedLinesAndACode() {
        QFETCH(QString, code);
        QFETCH(QString, pasted);
        QFETCH(QByteArray, line);
        QFETCH(QString, problem);
        Control<QLineEdit>("EditClassCode")->setText(code);
        Control<QPlainTextEdit>("EditCodes")->setPlainText(pasted);
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        form_->SaveResultsTo(path);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(Text(line.constData()), problem);
        QVERIFY(Control(line.constData())->isVisible());
    }
};

VELITRA_TEST_MAIN(TestFormTeacher)
#include "tst_formteacher.moc"
