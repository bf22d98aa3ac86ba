// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window's saving: the table as CSV and the chart as PNG.

#include "Accessibility.h"
#include "SavedFile.h"
#include "race/MotionChart.h"
#include "race/MotionTable.h"
#include "race/RaceText.h"
#include "race/RaceWindow.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageWriter>
#include <QRadioButton>

namespace velitra {

void TFormRace::ButtonSaveTableClick() {
    // A name typed without the format's extension gets it, as the dialog's
    // filter promises.
    const QString path = WithExtension(
        QFileDialog::getSaveFileName(this, "Зберегти таблицю руху",
                                     SuggestedSavePath("Таблиця руху.csv"), "Таблиця CSV (*.csv)"),
        u"csv");
    if (!path.isEmpty()) {
        SaveTableTo(path);
    }
}

void TFormRace::ButtonSaveChartClick() {
    const QString path = WithExtension(
        QFileDialog::getSaveFileName(this, "Зберегти графік руху",
                                     SuggestedSavePath("Графік руху.png"), "Малюнок PNG (*.png)"),
        u"png");
    if (!path.isEmpty()) {
        SaveChartTo(path);
    }
}

void TFormRace::SaveTableTo(const QString& path) {
    // The bytes as the core makes them: BOM, ";", decimal commas, CR LF.
    const std::string bytes = MotionTableCsv(run_.Table());
    SaveWholeFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    Announcer->Announce("Таблицю збережено");
}

void TFormRace::SaveChartTo(const QString& path) {
    // Drawn afresh at twice its size, for a sharp picture on a worksheet.
    constexpr qreal Enlarged = 2.0;
    QImage image = running_->Chart->Picture(Enlarged);
    // What the picture shows, also for a program that lists pictures by title.
    image.setText("Title",
                  QString::fromStdString(ChartTitle(run_.Race(), running_->ChosenChart())));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        CannotSave(path, writer.errorString());
    }
    SaveWholeFile(path, png);
    Announcer->Announce("Графік збережено");
}

} // namespace velitra
