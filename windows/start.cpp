// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Program start: the application object, then the three windows, the
// launcher first as the main window, then the event loop until the launcher
// closes.

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "main.h"

int main(int argc, char** argv) {
    velitra::TApplication Application(argc, argv);

    velitra::TForm1 Form1;
    // The other windows show the launcher's program icon too.
    Application.setWindowIcon(Form1.windowIcon());
    velitra::TFormAnimal FormAnimal;
    velitra::TAboutBox AboutBox;
    FormAnimal.UseAboutBox(&AboutBox);
    Form1.UseCalculatorWindow(&FormAnimal);

    Form1.show();
    return Application.exec();
}
