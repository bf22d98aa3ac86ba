// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <stdexcept>

namespace velitra {

// The teacher's guide could not be shown: it is not where the program
// looked, or the system has nothing to open a web page with. what() says
// so in the words the error box shows, naming the file where there is one,
// so the teacher can open it by hand.
class GuideOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The guide's first page (index.html) for the program in `programFolder`:
// in the folder "guide" beside it (the build, the Windows install and zip),
// or where the installed program's documentation lies. Empty when neither
// holds it.
QString FindTeacherGuide(const QString& programFolder);

// Asks the system to open the guide of the program in `programFolder` in
// the browser it uses for web pages. Throws GuideOpenError.
void OpenTeacherGuide(const QString& programFolder);

} // namespace velitra
