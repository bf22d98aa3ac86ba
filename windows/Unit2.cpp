// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Unit2.h"

#include "Application.h"
#include "Controls.h"
#include "Design.h"
#include "ScreenFit.h"

#include <QLabel>
#include <QPushButton>

namespace velitra {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutBox");
    setWindowTitle("Про програму");
    setAccessibleName("Про програму");
    setModal(false);
    setFixedSize(295, 212);
    SetBackground(this, clInfoBk());

    Panel1 = new TBevelPanel(clHighlightText(), this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 16, 281, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 81, 97);
    ProgramIcon->setPixmap(QPixmap(":/assets/about.jpg"));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName("Емблема програми");

    const QColor windowText = clWindowText();
    ProductName =
        PlaceLabel(Panel1, "ProductName", "Велітра", {144, 8, 44, 20}, 16, true, windowText);
    Version = PlaceLabel(Panel1, "Version", "Version " VELITRA_VERSION, {144, 32, 53, 13}, 11,
                         false, windowText);
    // The credits: who made the program, for which lesson, and when.
    Label1 = PlaceWrappedLabel(Panel1, "Label1", "Команда", {128, 48, 102, 20}, 16, true, clNavy);
    Copyright = PlaceWrappedLabel(Panel1, "Copyright", "проєкту Велітра", {96, 64, 162, 20}, 16,
                                  true, clNavy);
    Label5 = PlaceLabel(Panel1, "Label5", "урок фізики", {131, 80, 102, 16}, 13, false, clRed);
    // There is no contact address yet; the line says under which licence
    // the program is free to copy and share.
    Label6 =
        PlaceLabel(Panel1, "Label6", "ліцензія GNU GPL", {123, 97, 117, 16}, 13, false, clBlue);
    Label2 = PlaceLabel(Panel1, "Label2", "Фізика, 7 клас: рівномірний рух", {28, 116, 228, 13}, 11,
                        false, clTeal);
    Label3 = PlaceLabel(Panel1, "Label3", "Швидкість, час і пройдений шлях", {39, 129, 209, 13}, 11,
                        false, clTeal);
    Comments = PlaceLabel(Panel1, "Comments", "Розроблено в грудні 2026 р.", {56, 143, 161, 13}, 11,
                          false, windowText);

    // A screen reader reads the credits whole, in reading order, as one
    // text when the window opens; of separate labels, Orca would read only
    // those of three words or more.
    Panel1->setAccessibleName(QStringList{
        ProductName->text(), Version->text(), Label1->text() + u' ' + Copyright->text(),
        Label5->text(), Label6->text(), Label2->text(), Label3->text(), Comments->text()}
                                  .join(QStringLiteral(". ")));

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setGeometry(111, 180, 75, 25);
    OkButton->setToolTip("Вихід");
    OkButton->setDefault(true); // Enter presses it; Esc comes through reject()
    OkButton->setFocus();
    connect(OkButton, &QPushButton::clicked, this, Guarded(this, &TAboutBox::OkButtonClick));

    FitToScreen(this);
    CentreOnScreen(this);
}

void TAboutBox::OkButtonClick() {
    hide();
}

void TAboutBox::reject() {
    OkButtonClick();
}

} // namespace velitra
