// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceWindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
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
        QCOMPARE(table->horizontalHeaderItem(2)->text(), "Слон, x, м");
        CheckMeetingRow(table, "120", "1000", CatchUpMeeting);
        QVERIFY(!table->item(RowOfTime(table, "120") + 1, 1)->font().bold());
    }

    void badStartBlocksTheStart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("letter") << "28o"
                                << "Слон: Це не число";
        QTest::newRow("beyond 100 km") << "-100000,5"
                                       << "Слон: Не далі ніж 100 км від нуля";
        QTest::newRow("nothing") << " "
                                 << "Слон: Введіть число";
        QTest::newRow("minus sign, beyond") << "−100001"
                                            << "Слон: Не далі ніж 100 км від нуля";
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

    // On v(t) the cursor reads the speeds, in metres per second beside a
    // time axis in seconds and per minute beside one in minutes: the slope
    // read off x(t) is the number v(t) shows.
    void velocityReadInTheTimeAxisUnit() {
        Control<QRadioButton>("RadioChartV")->click();
        CursorRight(3);
        QCOMPARE(Text("LabelReading"), "t = 40 с: Зайчик 8,33 м/с, Слон 6 м/с");
        auto* span = Control<QComboBox>("ComboSpan");
        span->setCurrentIndex(span->findData(600.0));
        QMetaObject::invokeMethod(span, "activated", Q_ARG(int, span->currentIndex()));
        QCOMPARE(Control<QTableWidget>("TableMotion")->horizontalHeaderItem(0)->text(), "t, хв");
        CursorRight(3);
        QCOMPARE(Text("LabelReading"), "t = 1 хв: Зайчик 500 м/хв, Слон 360 м/хв");
    }

    // The pictures keep to the track: at the start none covers the lanes'
    // names on the left, at the end none runs past the track's right edge.
    void picturesStayOnTheTrack() {
        QWidget* track = Control("RaceTrack");
        const auto band = [track](int left, int width) {
            const qreal scale = track->devicePixelRatioF(); // device pixels a pixel
            return track->grab().toImage().copy(
                QRect(QPoint(qRound(left * scale), 0), QSize(width, track->height()) * scale));
        };
        constexpr int NamesWidth = 100; // pixels: within the names' room
        const QImage namesAtStart = band(0, NamesWidth);
        StepTo("t = 2 хв");
        QCOMPARE(band(0, NamesWidth), namesAtStart);
        Click("ButtonStep"); // Зайчик at 1166,67 m of the track's 2500
        const QImage edgeMidway = band(track->width() - 6, 6);
        StepTo("t = 5 хв"); // Зайчик at the track's end
        QCOMPARE(band(track->width() - 6, 6), edgeMidway);
    }

    // Зайчик resting 1 min after 1 min, Слон starting 30 s late, both from
    // 0 m, as the teacher types it: the table and the saved file follow the
    // legs to the last printed digit, and a leg mistyped stops the race.
    void legsTypedShowTheStop() {
        auto* hareLegs = Control<QLineEdit>("EditLegs6");
        hareLegs->setText("летить");
        QCOMPARE(Text("LabelProblem"), "Зайчик: Пишіть так: біжить 1 хв; стоїть 30 с; назад");
        QVERIFY(!Control("ButtonStart")->isEnabled());
        QCOMPARE(hareLegs->accessibleDescription(), Text("LabelProblem").section(": ", 1));
        hareLegs->setText("стоїть 1 хв після 1 хв");
        Control<QLineEdit>("EditLegs8")->setText("старт через 30 с");
        Control<QLineEdit>("EditStart8")->setText("0");
        QVERIFY(Text("LabelProblem").isEmpty());
        QTemporaryDir folder;
        const QString path = folder.filePath("legs.csv");
        form_->SaveTableTo(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Sheet sheet = ReadSheet(file.readAll());
        QCOMPARE(sheet.rows.size(), 16); // 0 to 300 s by 20 s
        for (const QList<double>& row : sheet.rows) {
            const double t = row[0];
            const double hare = t <= 60    ? 500 * t / 60
                                : t <= 120 ? 500
                                           : 500 + 500 * (t - 120) / 60;
            const double elephant = t <= 30 ? 0 : 360 * (t - 30) / 60;
            QCOMPARE(row[1], std::round(hare * 100) / 100);
            QCOMPARE(row[2], std::round(elephant * 100) / 100);
        }
        // On s(t) the cursor reads the paths.
        Control<QRadioButton>("RadioChartS")->click();
        CursorRight(6);
        QCOMPARE(Text("LabelReading"), "t = 100 с: Зайчик s = 500 м, Слон s = 420 м");
    }

    // A ready-made race in pieces fills the rows with its legs as typed.
    void readyMadeStop() {
        Click("ButtonStop");
        QCOMPARE(Control<QLineEdit>("EditLegs6")->text(), "біжить 2 хв; стоїть 1 хв 10 с");
        QCOMPARE(Control<QLineEdit>("EditLegs8")->text(), "");
        QCOMPARE(Control<QLineEdit>("EditStart8")->text(), "0");
        QCOMPARE(Control("MotionChart")->accessibleDescription().count("наздогнав"), 2);
        Click("ButtonThereAndBack");
        QCOMPARE(Control<QLineEdit>("EditLegs6")->text(), "біжить 2 хв; назад");
    }

    // "Спершу передбачте": no row of the table, no meeting in it and no
    // cursor ahead of the clock; let go, everything at once.
    void predictShowsNothingAhead() {
        auto* table = Control<QTableWidget>("TableMotion");
        Control<QCheckBox>("CheckPredict")->click();
        QCOMPARE(table->item(0, 1)->text(), "0");
        QCOMPARE(table->item(1, 1)->text(), "");
        StepTo("t = 1 хв");
        QCOMPARE(table->item(3, 1)->text(), "500"); // 60 s
        QCOMPARE(table->item(4, 1)->text(), "");    // 80 s
        QCOMPARE(table->item(6, 1)->text(), "");    // the meeting's, 120 s
        QVERIFY(!table->item(6, 1)->font().bold());
        CursorRight(10);
        QCOMPARE(Text("LabelReading"), "t = 60 с: Зайчик 500 м, Слон 640 м");
        Control<QCheckBox>("CheckPredict")->click();
        CheckMeetingRow(table, "120", "1000", CatchUpMeeting);
        CursorRight(10);
        QCOMPARE(Text("LabelReading"), "t = 260 с: Зайчик 2166,67 м, Слон 1840 м");
    }

    // The slope tool: Δx, Δt and v = Δx/Δt from the cursor's point to the
    // next, drawn as a triangle; on v(t) the area to the cursor, the path.
    void slopeAndAreaTool() {
        QWidget* chart = Control("MotionChart");
        CursorRight(2); // 20 s
        Click("ButtonSlope");
        CursorRight(2); // 60 s
        QVERIFY2(Text("LabelReading")
                     .endsWith("Від 20 с до 60 с: Зайчик Δx = 333,33 м, Δt = 40 с, v = Δx/Δt = "
                               "8,33 м/с; Слон Δx = 240 м, Δt = 40 с, v = Δx/Δt = 6 м/с"),
                 qPrintable(Text("LabelReading")));
        const QImage triangle = chart->grab().toImage();
        Control<QRadioButton>("RadioChartV")->click();
        QVERIFY(Text("LabelReading")
                    .endsWith("Площа під v(t) від 0 до 60 с, шлях: Зайчик 500 м, Слон 360 м"));
        const QImage shaded = chart->grab().toImage();
        Click("ButtonSlope"); // off: the same cursor, nothing of the tool
        QVERIFY(!Text("LabelReading").contains("Площа"));
        QVERIFY(chart->grab().toImage() != shaded);
        Control<QRadioButton>("RadioChartX")->click();
        QVERIFY(chart->grab().toImage() != triangle);
    }

    // What a screen reader gets: the chart and the track as a chart and a
    // picture with what they show, the meeting's cells saying "зустріч" with
    // their headings, a table Tab leaves, a start field read once, and a
    // ready-made race saying what it set up.
    void screenReaderGets() {
        AnnouncementListener listener(form_.get());
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Control("MotionChart"));
        QCOMPARE(chart->role(), QAccessible::Chart);
        QAccessibleInterface* track = QAccessible::queryAccessibleInterface(Control("RaceTrack"));
        QCOMPARE(track->role(), QAccessible::Graphic);
        QVERIFY(track->text(QAccessible::Description)
                    .startsWith("Бігова доріжка: Зайчик: пряма, 500 м за 1 хв; Слон:"));
        Control<QRadioButton>("RadioChartV")->click();
        QVERIFY(
            chart->text(QAccessible::Description).startsWith("Графік v(t), швидкість від часу"));

        auto* table = Control<QTableWidget>("TableMotion");
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(table)->tableInterface();
        QVERIFY(cells != nullptr);
        const int meetingRow = RowOfTime(table, "120");
        QCOMPARE(cells->cellAt(meetingRow, 2)->text(QAccessible::Name),
                 "Слон, x, м: 1000, t = 120 с, зустріч: " + CatchUpMeeting);
        QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), "Зайчик, x, м: 166,67, t = 20 с");

        Activate();
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());

        auto* start = Control<QLineEdit>("EditStart8");
        start->setFocus(Qt::TabFocusReason);
        QVERIFY(start->hasFocus());
        QVERIFY(!start->hasSelectedText());

        Click("ButtonStop");
        QTRY_COMPARE(LastHeard(listener),
                     "Зупинка: Зайчик стоїть 1 хв 10 с після 2 хв, Слон біжить без зупинок");
    }

    // The window fits the screen it is on, and every text its control.
    void fitsTheScreen() { CheckFitsTheScreen(form_.get()); }
};

VELITRA_TEST_MAIN(TestFormRace)
#include "tst_formrace.moc"
