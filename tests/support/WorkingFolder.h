// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace velitra::testing {

// A new temporary folder, the working folder while this lives (the program
// reads its data files from the working folder); the previous working
// folder comes back before the temporary one is removed.
class WorkingFolder {
  public:
    WorkingFolder() : previous_(QDir::currentPath()) {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir::setCurrent(folder_.path()));
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString FilePath(const QString& name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    QString previous_;
};

} // namespace velitra::testing
