// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "DataFiles.h"
#include "program/HelpText.h"
#include "tasks/TaskRequest.h"
#include "tasks/TaskResults.h"

#include <QDir>
#include <QTest>

using namespace velitra;

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The whole help as one text, headings and paragraphs, each on a line.
QString WholeHelp(std::string_view dataFolder) {
    QString whole;
    for (const THelpSection& section : HelpSections(dataFolder)) {
        whole += Text(section.Title) + u'\n';
        for (const std::string& paragraph : section.Paragraphs) {
            whole += Text(paragraph) + u'\n';
        }
    }
    return whole;
}

} // namespace

class TestHelpText : public QObject {
    Q_OBJECT

  private slots:
    // Every window has its own section, under the name the pupil sees.
    void sectionPerWindow_data() {
        QTest::addColumn<QString>("title");
        for (const char* title :
             {"Вікно запуску", "Калькулятор шляху", "Про програму", "Перегони тварин", "Задачі",
              "Довідка", "Клавіші", "Малюнки та звуки", "Як замінити малюнки й звуки"}) {
            QTest::newRow(title) << QString::fromUtf8(title);
        }
    }
    void sectionPerWindow() {
        QFETCH(QString, title);
        int found = 0;
        for (const THelpSection& section : HelpSections("")) {
            if (Text(section.Title) == title) {
                ++found;
                QVERIFY(!section.Paragraphs.empty());
                for (const std::string& paragraph : section.Paragraphs) {
                    QVERIFY2(paragraph.size() > 10, paragraph.c_str());
                }
            }
        }
        QCOMPARE(found, 1);
    }

    // Every key the windows answer is named, as a keyboard user would look
    // for it.
    void everyKeyNamed_data() {
        QTest::addColumn<QString>("key");
        for (const char* key :
             {"F1", "F2", "F3", "F11", "Shift+F10", "Menu", "Tab", "Shift+Tab", "Enter", "Esc",
              "пробіл", "Пробіл", "Стрілки вгору й униз", "Стрілки ліворуч і праворуч"}) {
            QTest::newRow(key) << QString::fromUtf8(key);
        }
    }
    void everyKeyNamed() {
        QFETCH(QString, key);
        QVERIFY2(WholeHelp("").contains(key), qPrintable(key));
    }

    // Every file the windows read, by the name they read it by, and every
    // file the data folder holds: a teacher replacing one needs its name.
    void everyDataFileNamed_data() {
        QTest::addColumn<QString>("fileName");
        for (int index = 1; index <= AnimalCount; ++index) {
            const QString name = QString::fromStdString(PictureFileName(index));
            QTest::newRow(qPrintable(name)) << name;
        }
        for (std::string_view sound : {LoadingMusicFile, ExitSoundFile, AboutSoundFile}) {
            QTest::newRow(std::string(sound).c_str()) << Text(sound);
        }
        const QStringList shipped = QDir(VELITRA_DATA_DIR).entryList(QDir::Files);
        QVERIFY(shipped.contains(Text(ExitSoundFile)));
        for (const QString& name : shipped) {
            if (name != "CMakeLists.txt") {
                QTest::newRow(qPrintable("data/" + name)) << name;
            }
        }
    }
    void everyDataFileNamed() {
        QFETCH(QString, fileName);
        QVERIFY2(WholeHelp("").contains(fileName), qPrintable(fileName));
    }

    // What a teacher's replacement must be: the formats and the size limits
    // the data file checks apply.
    void replacementRules_data() {
        QTest::addColumn<QString>("rule");
        // The limits as the data file checks hold them, in whole MiB.
        const auto megabytes = [](std::uintmax_t bytes) {
            return QString::number(bytes / (1024 * 1024)) + " МБ";
        };
        for (const QString& rule :
             {QString("Windows bitmap (.bmp)"), megabytes(MaxPictureBytes), QString("129 × 121"),
              QString("MP3 (.mp3)"), QString("MIDI (.mid)"), megabytes(MaxMidiBytes),
              QString("тими самими назвами")}) {
            QTest::newRow(qPrintable(rule)) << rule;
        }
    }
    void replacementRules() {
        QFETCH(QString, rule);
        QVERIFY2(WholeHelp("").contains(rule), qPrintable(rule));
    }

    // How a teacher uses the key: the code on the board, each pupil's code
    // and number, the key listing each number's answers, and the command.
    void teacherUsesTheKey_data() {
        QTest::addColumn<QString>("phrase");
        for (const char* phrase :
             {"напишіть на дошці код класу", "свій номер у журналі", "«Ключ для вчителя…»",
              "для кожного номера в журналі", "«Аркуш завдань…»",
              "velitra --answer-key КОД --pupils N --output ФАЙЛ", "«Задачі» (F3)",
              "«Велітра — для вчителя»", "velitra --teacher", "«Перевірити коди»",
              "velitra --check-results КОД --codes ФАЙЛ --output ФАЙЛ", "вихідний код"}) {
            QTest::newRow(phrase) << QString::fromUtf8(phrase);
        }
        QTest::newRow("the class's limit") << "не більше " + QString::number(MaxPupils);
        QTest::newRow("the code's length") << "код із " + QString::number(ResultCodeLength);
    }
    void teacherUsesTheKey() {
        QFETCH(QString, phrase);
        QVERIFY2(WholeHelp("").contains(phrase), qPrintable(phrase));
    }

    // The folder the files are read from now, when the window knows it.
    void dataFolderNamed_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Linux") << "/usr/share/velitra";
        QTest::newRow("Windows, Cyrillic") << "C:\\Program Files\\Велітра";
    }
    void dataFolderNamed() {
        QFETCH(QString, folder);
        const QString sentence = "Зараз програма читає їх із теки " + folder + ".";
        QVERIFY(WholeHelp(folder.toStdString()).contains(sentence));
        QVERIFY(!WholeHelp("").contains("Зараз програма читає"));
    }
};

QTEST_APPLESS_MAIN(TestHelpText)
#include "tst_helptext.moc"
