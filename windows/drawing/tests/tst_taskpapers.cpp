// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The teacher's key and the pupils' worksheet as PDF: A4 pages, numbered,
// every pupil's block under its heading, and the texts as text, read back
// as a PDF reader gives them (pdftotext, where it is installed).

#include "SavedFile.h"
#include "WindowTesting.h"
#include "drawing/TaskPapers.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace velitra;
using namespace velitra::testing;

Q_DECLARE_METATYPE(velitra::TSheet)

namespace {

TClassCode Code(std::string_view text) {
    const TClassCodeReading reading = ReadClassCode(text);
    if (reading.Problem != TClassCodeProblem::None) {
        qFatal("class code refused");
    }
    return reading.Code;
}

// One pupil with far more items than a page holds.
TSheet LongBlock() {
    TSheet sheet{"Перевірка розриву", {{"№ 1", {}}}, "Генератор задач, версія 1"};
    for (int i = 1; i <= 70; ++i) {
        sheet.Blocks[0].Items.push_back(
            {std::to_string(i) +
                 ". Дано: v = 500 м/хв, t = 3 хв, а ще багато слів, щоб рядок "
                 "переносився на другий, як довга задача аркуша. Відповідь: s = " +
                 std::to_string(i) + "500 м",
             std::nullopt,
             {}});
    }
    return sheet;
}

QString WithoutSpaces(QString text) {
    return text.remove(QRegularExpression("\\s"));
}

} // namespace

class TestTaskPapers : public QObject {
    Q_OBJECT

  private slots:
    void sheetAsPdf_data() {
        QTest::addColumn<TSheet>("sheet");
        QTest::addColumn<QStringList>("headings"); // the block headings, in order, all pages
        // Whether a block may go on over a page, headed again: a pupil's
        // worksheet, with room to work under each task, takes two pages.
        QTest::addColumn<bool>("continued");
        QStringList thirty;
        for (int pupil = 1; pupil <= 30; ++pupil) {
            thirty << QString("№ %1").arg(pupil);
        }
        QTest::newRow("key, 7-Б, 30 pupils") << MakeAnswerKey(Code("7-Б"), 30) << thirty << false;
        QTest::newRow("worksheet, 7-Б, 30 pupils")
            << MakeWorksheet(Code("7-Б"), 30) << thirty << true;
        QTest::newRow("a block longer than a page") << LongBlock() << QStringList() << false;
    }
    void sheetAsPdf() {
        QFETCH(TSheet, sheet);
        QFETCH(QStringList, headings);
        QFETCH(bool, continued);
        QTemporaryDir folder;
        const QString path = folder.filePath("Ключ 7-Б.pdf");
        WriteSheetPdf(sheet, path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        const qsizetype pages =
            QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page(?!s)"));
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        // A4 is 595 × 842 points; every page says so.
        auto boxes = QRegularExpression("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]")
                         .globalMatch(QString::fromLatin1(bytes));
        qsizetype boxCount = 0;
        while (boxes.hasNext()) {
            const QRegularExpressionMatch box = boxes.next();
            QCOMPARE(qRound(box.captured(1).toDouble()), 595);
            QCOMPARE(qRound(box.captured(2).toDouble()), 842);
            ++boxCount;
        }
        QCOMPARE(boxCount, pages);

        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read back");
        }
        QProcess reader;
        reader.start(pdftotext, {"-raw", "-enc", "UTF-8", path, "-"});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.exitCode(), 0);
        QStringList pageTexts = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
        if (pageTexts.last().trimmed().isEmpty()) {
            pageTexts.removeLast();
        }
        QCOMPARE(pageTexts.size(), pages);

        // Each page: the sheet's title on top, a pupil's heading first
        // under it, its number at the foot; the headings in the register's
        // order, a block carried over to the next page headed again.
        const QString title = QString::fromStdString(sheet.Title);
        const QRegularExpression headingLine("^№ \\d+( \\(продовження\\))?$");
        QStringList seen;
        for (qsizetype page = 0; page < pageTexts.size(); ++page) {
            QStringList lines;
            for (const QString& line : pageTexts[page].split('\n')) {
                if (!line.trimmed().isEmpty()) {
                    lines << line.simplified();
                }
            }
            QVERIFY(lines.size() > 3);
            QCOMPARE(lines[0], title);
            QVERIFY2(headingLine.match(lines[1]).hasMatch(), qPrintable(lines[1]));
            QVERIFY2(lines.last().endsWith(QString("Сторінка %1 з %2").arg(page + 1).arg(pages)),
                     qPrintable(lines.last()));
            QVERIFY(lines.last().startsWith(QString::fromStdString(sheet.Footer)));
            for (const QString& line : lines) {
                if (headingLine.match(line).hasMatch()) {
                    seen << line;
                }
            }
        }
        if (headings.isEmpty()) {
            headings << "№ 1";
            for (qsizetype page = 1; page < pages; ++page) {
                headings << "№ 1 (продовження)";
            }
        }
        if (continued) {
            // Each block once, in order; each heading again names the block
            // just before it.
            QStringList blocks;
            for (const QString& heading : seen) {
                if (heading.endsWith(" (продовження)")) {
                    QVERIFY2(!blocks.isEmpty() && heading == blocks.last() + " (продовження)",
                             qPrintable(heading));
                } else {
                    blocks << heading;
                }
            }
            QCOMPARE(blocks, headings);
        } else {
            QCOMPARE(seen, headings);
        }

        // Every line of the sheet's text, in its order; lines broken where
        // the page is narrower than they are, a grid's cells one after
        // another in their columns.
        const QString text = WithoutSpaces(pageTexts.join(""));
        qsizetype from = 0;
        for (const QString& line : QString::fromStdString(SheetText(sheet)).split('\n')) {
            const QString wanted = WithoutSpaces(QString(line).remove(" | "));
            const qsizetype found = text.indexOf(wanted, from);
            QVERIFY2(found >= 0, qPrintable("not found in order: " + line));
            from = found + wanted.size();
        }
    }

    // A folder that cannot be written: the error names the file, and no
    // file appears.
    void unwritableFolder() {
        QTemporaryDir folder;
        // A file where the folder should be: no one, not even root, writes there.
        QFile blocker(folder.filePath("Уроки"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = folder.filePath("Уроки/ключ.pdf");
        try {
            WriteSheetPdf(MakeAnswerKey(Code("7-Б"), 2), path);
            QFAIL("no error");
        } catch (const FileSaveError& error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.startsWith("Не вдалося зберегти файл \"" +
                                     QDir::toNativeSeparators(path) + "\": "),
                     qPrintable(text));
        }
        QVERIFY(!QFile::exists(path));
    }
};

VELITRA_TEST_MAIN(TestTaskPapers)
#include "tst_taskpapers.moc"
