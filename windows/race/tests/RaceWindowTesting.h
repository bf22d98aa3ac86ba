// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// What the race window's tests read: pixels of a colour, the saved table as
// a spreadsheet reads it, the table's cells, and the layout requests.

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

namespace velitra::testing {

// How many pixels of the picture are exactly `colour`.
inline int Count(const QImage& picture, QColor colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

// The CSV file as a spreadsheet set up for Ukrainian reads it: UTF-8 after
// its byte-order mark, lines ending in CR LF, ";" between fields, numbers
// with a decimal comma.
struct Sheet {
    bool hasMark = false;
    QStringList header;
    QList<QList<double>> rows;
};

inline Sheet ReadSheet(const QByteArray& bytes) {
    Sheet sheet;
    sheet.hasMark = bytes.startsWith("\xEF\xBB\xBF");
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    const QLocale ukrainian(QLocale::Ukrainian, QLocale::Ukraine);
    sheet.header = lines.takeFirst().split(';');
    for (const QString& line : lines) {
        QList<double> row;
        for (const QString& field : line.split(';')) {
            bool number = false;
            row << ukrainian.toDouble(field, &number);
            if (!number) {
                qWarning("not a number: %s", qPrintable(field));
                return {};
            }
        }
        sheet.rows << row;
    }
    return sheet;
}

// The table's row whose time reads `time`, or -1.
inline int RowOfTime(const QTableWidget* table, const QString& time) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == time) {
            return row;
        }
    }
    return -1;
}

// The two runners' places in the row of `time` read `place`, in bold red,
// with the meeting told in their hint.
inline void CheckMeetingRow(const QTableWidget* table, const QString& time, const QString& place,
                            const QString& meeting) {
    const int row = RowOfTime(table, time);
    QVERIFY(row >= 0);
    for (int column : {1, 2}) {
        const QTableWidgetItem* cell = table->item(row, column);
        QCOMPARE(cell->text(), place);
        QVERIFY(cell->font().bold());
        QCOMPARE(cell->foreground().color(), QColor(Qt::red));
        QCOMPARE(cell->toolTip(), meeting);
    }
}

// Counts the layout requests a widget gets: each one lays out the whole
// window again.
class LayoutRequestCounter : public QObject {
  public:
    explicit LayoutRequestCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return count_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::LayoutRequest ? 1 : 0;
        return false;
    }

  private:
    int count_ = 0;
};

} // namespace velitra::testing
