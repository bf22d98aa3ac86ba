// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "race/tests/RaceWindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

class TestFormRace : public RaceWindowTest {
    Q_OBJECT

  private slots:
    void init() { Begin(); }
    void cleanup() { End(); }

    void opensWithTheCatchUpRace() {
        QCOMPARE(form_->windowTitle(), "Велітра — перегони тварин");
        QVERIFY(Control<QCheckBox>("CheckAnimal6")->isChecked()); // Зайчик
        QVERIFY(Control<QCheckBox>("CheckAnimal8")->isChecked()); // Слон
        QCOMPARE(Control<QLineEdit>("EditStart8")->text(), "280");
        QCOMPARE(Text("LabelClock"), "t = 0 с");
        QCOMPARE(Control<QAbstractButton>("ButtonStart")->text(), "Старт");
        QVERIFY(Control("ButtonStart")->hasFocus());
        QCOMPARE(Control("MotionChart")->accessibleDescription(),
                 "Графік x(t), координата від часу, за 5 хв. Зайчик: пряма, 500 м за 1 хв; Слон: "
                 "пряма, 360 м за 1 хв, старт з 280 м. " +
                     CatchUpMeeting + ".");
        QVERIFY(!Control<QCheckBox>("CheckAnimal8")->icon().isNull());
    }

    // Зайчик from 0 m and Слон from 280 m, both →: at 2 min and 1000 m
    // Зайчик catches up, marked in red on the track and the chart, in bold
    // in the table, and said once.
    void catchUpMeetingShownAndSaid() {
        AnnouncementListener listener(form_.get());
        StepTo("t = 1 хв 40 с");
        QCOMPARE(Count(Control("RaceTrack")->grab().toImage(), Qt::red), 0);
        QCOMPARE(Count(Control("MotionChart")->grab().toImage(), Qt::red), 0);
        Click("ButtonStep");
        QCOMPARE(Text("LabelClock"), "t = 2 хв");
        QVERIFY(Count(Control("RaceTrack")->grab().toImage(), Qt::red) > 50);
        QVERIFY(Count(Control("MotionChart")->grab().toImage(), Qt::red) > 50);
        Click("ButtonStep");
        QTRY_COMPARE(
            listener.Heard().mid(4),
            (QStringList{"t = 1 хв 40 с", "t = 2 хв. " + CatchUpMeeting, "t = 2 хв 20 с"}));

        auto* table = Control<QTableWidget>("TableMotion");
        QCOMPARE(table->horizontalHeaderItem(0)->text(), "t, с");
        // A runner's heading shown in two lines, heard in one.
        QCOMPARE(table->horizontalHeaderItem(2)->text(), "Слон\nx, м");
        QAccessibleTableCellInterface* cell = QAccessible::queryAccessibleInterface(table)
                                                  ->tableInterface()
                                                  ->cellAt(0, 2)
                                                  ->tableCellInterface();
        QCOMPARE(ColumnHeadersHeard(cell), "Слон, x, м");
        CheckMeetingRow(table, "120", "1000", CatchUpMeeting);
        QVERIFY(!table->item(RowOfTime(table, "120") + 1, 1)->font().bold());
    }

    // Past the meeting each runner's line goes on to the clock's time, seen
    // to its end marker: the meeting's number is written clear of where the
    // lines go, so each minute moves each line's last drawn pixel on by the
    // same. (A number written over the lines' ends made them look as if
    // they stopped 40 s before the clock.)
    void linesGoOnPastTheMeeting() {
        const auto lastDrawn = [this](int animal) {
            const QImage chart =
                Control("MotionChart")->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int right = -1;
            for (int y = 0; y < chart.height(); ++y) {
                for (int x = right + 1; x < chart.width(); ++x) {
                    if (chart.pixel(x, y) == AnimalColour(animal).rgb()) {
                        right = x;
                    }
                }
            }
            return right;
        };
        for (const int animal : {6, 8}) { // Зайчик, Слон
            QList<int> ends;
            for (const QString clock : {"t = 2 хв 20 с", "t = 3 хв 20 с", "t = 4 хв 20 с"}) {
                StepTo(clock);
                ends << lastDrawn(animal);
            }
            const int step = ends[2] - ends[1];
            QVERIFY2(step > 0 && std::abs(ends[1] - ends[0] - step) <= 2 + step / 5,
                     qPrintable(QString("animal %1: the line ends at x = %2, %3, %4")
                                    .arg(animal)
                                    .arg(ends[0])
                                    .arg(ends[1])
                                    .arg(ends[2])));
            Click("ButtonRestart");
        }
    }

    void badStartBlocksTheStart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("letter") << "28o"
                                << "Слон: Це не число";
        QTest::newRow("beyond 100 km") << "-100000,5"
                                       << "Слон: " + TooFarText();
        QTest::newRow("nothing") << " "
                                 << "Слон: Введіть число";
        QTest::newRow("minus sign, beyond") << "−100001"
                                            << "Слон: " + TooFarText();
    }
    void badStartBlocksTheStart() {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        AnnouncementListener listener(form_.get());
        auto* edit = Control<QLineEdit>("EditStart8");
        edit->selectAll();
        TypeText(edit, typed);
        QCOMPARE(Text("LabelProblem"), problem);
        QCOMPARE(edit->accessibleDescription(), problem.section(": ", 1));
        QVERIFY(!Control("ButtonStart")->isEnabled());
        QVERIFY(!Control("ButtonStep")->isEnabled());
        CheckNothingShown();
        // Space from the chart asks for the start: nothing runs, and why is said.
        QTest::keyClick(Control("MotionChart"), Qt::Key_Space);
        QVERIFY(!Running());
        QTRY_COMPARE(listener.Heard(), QStringList{problem});
        // Mended, it runs.
        edit->setText("280");
        QVERIFY(Text("LabelProblem").isEmpty());
        QCOMPARE(Control<QTableWidget>("TableMotion")->rowCount(), 16);
        QVERIFY(Control("ButtonSaveTable")->isEnabled());
        Click("ButtonStart");
        QVERIFY(Running());
    }

    void noneTickedBlocksTheStart() {
        Control<QCheckBox>("CheckAnimal6")->click();
        Control<QCheckBox>("CheckAnimal8")->click();
        QCOMPARE(Text("LabelProblem"), "Позначте хоча б одну тваринку");
        QVERIFY(!Control("ButtonStart")->isEnabled());
        CheckNothingShown();
        form_->TakeAnimal(0);
        QVERIFY(!Control("ButtonStart")->isEnabled());
        form_->TakeAnimal(4); // Голуб, from the calculator
        QVERIFY(Control<QCheckBox>("CheckAnimal4")->isChecked());
        QVERIFY(Control("ButtonStart")->isEnabled());
        QCOMPARE(Control("MotionChart")->accessibleDescription(),
                 "Графік x(t), координата від часу, за 5 хв. Голуб: пряма, 1500 м за 1 хв. "
                 "Зустрічей немає.");
    }

    // The table as a Ukrainian spreadsheet reads it: every field a number.
    void savedTableReadsAsNumbers() {
        QTemporaryDir folder;
        const QString path = folder.filePath("Таблиця руху.csv");
        form_->SaveTableTo(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Sheet sheet = ReadSheet(file.readAll());
        QVERIFY(sheet.hasMark);
        QCOMPARE(sheet.header, (QStringList{"t, с", "Зайчик, x, м", "Слон, x, м"}));
        QCOMPARE(sheet.rows.size(), 16); // 0 to 300 s by 20 s
        QCOMPARE(sheet.rows[6], (QList<double>{120, 1000, 1000}));
        QCOMPARE(sheet.rows[1], (QList<double>{20, 166.67, 400}));
    }

    void chartSavedAtTwiceItsSize() {
        QTemporaryDir folder;
        const QString path = folder.filePath("Графік руху.png");
        StepTo("t = 2 хв");
        form_->SaveChartTo(path);
        const QImage saved(path);
        QCOMPARE(saved.size(), Control("MotionChart")->size() * 2);
        // Drawn afresh, not enlarged: the meeting's red is there.
        QVERIFY(Count(saved, Qt::red) > 4 * 50);
        // The keyboard's focus frame on the chart is the screen's, not the
        // picture's: saved while the chart has the focus, it is the same.
        Control("MotionChart")->setFocus();
        QVERIFY(Control("MotionChart")->hasFocus());
        const QString focusedPath = folder.filePath("focused.png");
        form_->SaveChartTo(focusedPath);
        QCOMPARE(QImage(focusedPath), saved);
        // Nor is the cursor: the picture is the race's, not where it was read.
        QTest::keyClick(Control("MotionChart"), Qt::Key_Right);
        QVERIFY(!Text("LabelReading").isEmpty());
        const QString cursorPath = folder.filePath("cursor.png");
        form_->SaveChartTo(cursorPath);
        QCOMPARE(QImage(cursorPath), saved);
        // Its title says the chart and the setting-up, written above the
        // legend, which moves down for it.
        const QString title =
            "Графік x(t). Зайчик: старт 0 м, праворуч; Слон: старт 280 м, праворуч";
        QCOMPARE(saved.text("Title"), title);
        const QImage screen = Control("MotionChart")
                                  ->grab()
                                  .toImage()
                                  .scaled(saved.size())
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage top = saved.copy(0, 0, saved.width(), saved.height() / 10);
        QVERIFY(Count(screen.copy(top.rect()), AnimalColour(6)) > 0); // the legend's sample
        QCOMPARE(Count(top, AnimalColour(6)), 0);
        QVERIFY(Count(top, Qt::black) > 100);
    }

    // A folder that cannot be written: a box names the file and the reason,
    // and the race runs on.
    void saveIntoUnwritableFolder_data() {
        QTest::addColumn<bool>("chart");
        QTest::newRow("table") << false;
        QTest::newRow("chart") << true;
    }
    void saveIntoUnwritableFolder() {
        QFETCH(bool, chart);
        QTemporaryDir folder;
        // A file where the folder should be: no one, not even root, writes there.
        QFile blocker(folder.filePath("Уроки"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = folder.filePath(chart ? "Уроки/графік.png" : "Уроки/таблиця.csv");
        Click("ButtonStart");
        QVERIFY(Running());
        // As the save buttons' handlers are run: an error reaches the error box.
        Guarded(form_.get(), chart ? &TFormRace::SaveChartTo : &TFormRace::SaveTableTo)(path);
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        const QString text = boxes_->Seen().first().text;
        QVERIFY2(text.startsWith("Не вдалося зберегти файл \"" + QDir::toNativeSeparators(path) +
                                 "\": "),
                 qPrintable(text));
        QVERIFY2(text.section("\": ", 1).size() > 3, qPrintable(text)); // the reason
        QVERIFY(!QFile::exists(path));
        QVERIFY(Running());
        QCOMPARE(Control<QAbstractButton>("ButtonStart")->text(), "Пауза");
    }

    // An animal's picture that is missing or broken: the window says so
    // once, naming the file and the reason, and the animal runs as its name,
    // drawn in a frame of its colour on its lane.
    void unreadablePictureRunsAsTheName_data() {
        QTest::addColumn<int>("animal");
        QTest::addColumn<QByteArray>("bytes"); // the file's, or none for no file
        QTest::addColumn<QString>("reason");
        QTest::newRow("Слон's missing") << 8 << QByteArray() << "no such file";
        QTest::newRow("Голуб's no bitmap")
            << 4 << QByteArray("BM but no picture follows") << "not a Windows bitmap";
    }
    void unreadablePictureRunsAsTheName() {
        QFETCH(int, animal);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = AnimalPictures[animal - 1];
        Control<QCheckBox>("CheckAnimal" + QByteArray::number(animal))->setChecked(true);
        const QImage withPicture = Control("RaceTrack")->grab().toImage();
        form_.reset();
        data_.reset(); // its working folder goes first
        QStringList others = AnimalPictures;
        others.removeAll(file);
        data_ = std::make_unique<DataFolder>(others);
        if (!bytes.isEmpty()) {
            QFile damaged(data_->FilePath(file));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            QCOMPARE(damaged.write(bytes), bytes.size());
        }
        form_ = std::make_unique<TFormRace>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTRY_COMPARE(boxes_->Seen().size(), 1);
        expectedBoxes_ = 1;
        const QString said = boxes_->Seen().first().text;
        QVERIFY2(said.startsWith("Cannot open \"" + file + "\": ") && said.contains(reason),
                 qPrintable(said));

        const QByteArray check = "CheckAnimal" + QByteArray::number(animal);
        Control<QCheckBox>(check)->setChecked(true);
        QVERIFY(Control<QCheckBox>(check)->icon().isNull());
        QVERIFY(
            !Control<QCheckBox>(animal == 6 ? "CheckAnimal8" : "CheckAnimal6")->icon().isNull());
        const QImage withName = Control("RaceTrack")->grab().toImage();
        const QColor colour = AnimalColour(animal);
        QVERIFY2(Count(withName, colour) > Count(withPicture, colour) + 50,
                 qPrintable(QString("%1 pixels of its colour, %2 with the picture")
                                .arg(Count(withName, colour))
                                .arg(Count(withPicture, colour))));
        StepTo("t = 2 хв");
        QCOMPARE(boxes_->Seen().size(), 1); // said once, not again as it runs
    }

    // Метелик from 4,56 m and Черепаха from 32,56 m, both →: 28 m closed at
    // 1,8(6) m/s, a meeting at 15 s that floating point puts a hair off the
    // row, marked there all the same.
    void meetingOnARowWorkedOutAHairOff() {
        Control<QCheckBox>("CheckAnimal6")->setChecked(false);
        Control<QCheckBox>("CheckAnimal8")->setChecked(false);
        Control<QCheckBox>("CheckAnimal1")->setChecked(true);
        Control<QCheckBox>("CheckAnimal3")->setChecked(true);
        Control<QLineEdit>("EditStart1")->setText("4,56");
        Control<QLineEdit>("EditStart3")->setText("32,56");
        CheckMeetingRow(Control<QTableWidget>("TableMotion"), "15", "34,56",
                        "Метелик наздогнав Черепаху: t = 15 с, x = 34,56 м");
    }

    // The save dialogs open in the user's documents, or their home where
    // there is no such folder, not in the data folder the program runs in,
    // which a pupil cannot write to once installed; each offers its name.
    void saveDialogsOfferTheDocuments_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("documents"); // the home holds a documents folder
        QTest::newRow("table") << "ButtonSaveTable"
                               << "Таблиця руху.csv" << true;
        QTest::newRow("chart") << "ButtonSaveChart"
                               << "Графік руху.png" << true;
        QTest::newRow("table, no documents") << "ButtonSaveTable"
                                             << "Таблиця руху.csv" << false;
    }
    void saveDialogsOfferTheDocuments() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(bool, documents);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (documents) {
            QVERIFY(QDir(home.path()).mkdir("Documents"));
        }
        const QByteArray homeBefore = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restoreHome = qScopeGuard([&homeBefore] { qputenv("HOME", homeBefore); });
        if (!QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                 .startsWith(home.path())) {
            QSKIP("this system's documents folder is its own, not found under HOME");
        }
        QString offeredFolder, offeredName;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            offeredFolder = dialog->directory().absolutePath();
            offeredName = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        answer.start();
        Click(button.toUtf8().constData());
        answer.stop();
        QCOMPARE(offeredFolder, documents ? QDir(home.path()).filePath("Documents") : home.path());
        QVERIFY(offeredFolder != QDir::currentPath());
        QCOMPARE(QFileInfo(offeredName).fileName(), name);
    }

    // A name typed in the save dialog without its format's extension is
    // saved with it, as the dialog's filter promises.
    void typedNameGetsTheExtension_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("table") << "ButtonSaveTable"
                               << "таблиця"
                               << "таблиця.csv";
        QTest::newRow("chart") << "ButtonSaveChart"
                               << "графік"
                               << "графік.png";
        QTest::newRow("table, extension typed") << "ButtonSaveTable"
                                                << "урок.csv"
                                                << "урок.csv";
    }
    void typedNameGetsTheExtension() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Qt's own dialog, which the test can type into, where the system
        // would show its own (Windows).
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        const auto restoreDialogs =
            qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); });
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible()) {
                // As a pupil does: the folder chosen, the name typed over
                // the one offered, Enter.
                dialog->setDirectory(folder.path());
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(name != nullptr);
                name->setText(typed);
                QTest::keyClick(name, Qt::Key_Return);
            }
        });
        answer.start();
        Click(button.toUtf8().constData());
        answer.stop();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{saved});
        QVERIFY(QFileInfo(QDir(folder.path()).filePath(saved)).size() > 0);
    }

    // On v(t) the meeting's time and place are written clear of the speed
    // lines: along each line's rows no red but the meeting's own dashes.
    void velocityChartLabelClearOfTheLines() {
        StepTo("t = 3 хв");
        Control<QRadioButton>("RadioChartV")->click();
        const QImage chart = Control("MotionChart")->grab().toImage();
        for (const int animal : {6, 8}) { // Зайчик, Слон
            int lineRows = 0;
            for (int y = 0; y < chart.height(); ++y) {
                int ofLine = 0;
                for (int x = 0; x < chart.width(); ++x) {
                    ofLine += chart.pixelColor(x, y) == AnimalColour(animal) ? 1 : 0;
                }
                if (ofLine < chart.width() / 8) {
                    continue;
                }
                ++lineRows;
                for (int near = std::max(0, y - 2); near <= std::min(chart.height() - 1, y + 2);
                     ++near) {
                    int red = 0;
                    for (int x = 0; x < chart.width(); ++x) {
                        red += chart.pixelColor(x, near) == QColor(Qt::red) ? 1 : 0;
                    }
                    QVERIFY2(red <= 4 * int(chart.devicePixelRatio()),
                             qPrintable(QString("%1 red pixels in row %2").arg(red).arg(near)));
                }
            }
            QVERIFY2(lineRows > 0, "no speed line found");
        }
    }

    // At the size the window is designed at, the table of the motion shows
    // every column whole, the last one's right edge within its view, with
    // no scrolling sideways: for the catch-up race as it opens, and with
    // the calculator's Голуб put in, as a lesson goes on from the
    // calculator to the race.
    void tableShowsEveryColumnAtTheDesignSize_data() {
        QTest::addColumn<int>("added"); // the animal put in, 0 for none
        QTest::newRow("two runners") << 0;
        QTest::newRow("three runners, in kilometres") << 4;
    }
    void tableShowsEveryColumnAtTheDesignSize() {
        QFETCH(int, added);
        form_->TakeAnimal(added);
        const QRect room = form_->screen()->availableGeometry();
        const QSize frame = form_->frameGeometry().size() - form_->size();
        if (room.width() < RaceDesignSize.width() + frame.width() ||
            room.height() < RaceDesignSize.height() + frame.height()) {
            QSKIP("this screen is smaller than the window's design");
        }
        form_->resize(RaceDesignSize);
        QApplication::processEvents();
        QCOMPARE(form_->size(), RaceDesignSize);
        auto* table = Control<QTableWidget>("TableMotion");
        const int last = table->columnCount() - 1;
        QCOMPARE(last, added == 0 ? 2 : 3);
        const int rightEdge =
            table->horizontalHeader()->sectionViewportPosition(last) + table->columnWidth(last);
        QVERIFY2(rightEdge <= table->viewport()->width(),
                 qPrintable(QString("the last column ends at %1 of %2 px")
                                .arg(rightEdge)
                                .arg(table->viewport()->width())));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        // As drawn: the last column's heading whole on the screen.
        const QRect heading(table->horizontalHeader()->sectionViewportPosition(last), 0,
                            table->columnWidth(last), table->horizontalHeader()->height());
        QVERIFY(table->horizontalHeader()->rect().contains(heading));
    }

    // The window fits the screen it is on, and every text its control.
    void fitsTheScreen() { CheckFitsTheScreen(form_.get()); }
};

VELITRA_TEST_MAIN(TestFormRace)
#include "tst_formrace.moc"
