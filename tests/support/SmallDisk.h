// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace velitra::testing {

// Fills the disk that holds `folder` with a file there, "filler", until
// `left` bytes are free, rounded down to whole pages. Gives false when it
// could not.
inline bool FillDiskLeaving(const QString& folder, qint64 left) {
    QFile filler(QDir(folder).filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    filler.close();
    return left == 0 || filler.resize(std::max<qint64>(0, filler.size() - left));
}

// A small disk of the test's own: a tmpfs mounted on a folder while this
// lives. Mounting needs root (CI runs as root); where it is refused,
// Mounted() is false and Refusal() says why, for the test to skip with.
class SmallDisk {
  public:
    // `bytes` is the disk's size; `options` more mount options ("ro").
    SmallDisk(const QString& folder, qint64 bytes, const QString& options = {}) : folder_(folder) {
        QDir().mkpath(folder_);
        QString all = QString("size=%1").arg(bytes);
        if (!options.isEmpty()) {
            all += ',' + options;
        }
        mounted_ = Run({"mount", "-t", "tmpfs", "-o", all, "tmpfs", folder_});
    }
    ~SmallDisk() {
        if (mounted_) {
            Run({"umount", folder_});
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Refusal() const { return "a tmpfs could not be mounted (needs root): " + said_; }

    // Makes the mounted disk read-only, as a write-protected stick is.
    bool MakeReadOnly() { return Run({"mount", "-o", "remount,ro", folder_}); }

    // Fills the disk with a file of its own until `left` bytes are free,
    // rounded down to whole pages. Gives false when it could not.
    bool FillLeaving(qint64 left) const { return FillDiskLeaving(folder_, left); }

  private:
    bool Run(const QStringList& command) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command.first(), command.mid(1));
        const bool ran = process.waitForFinished(60'000);
        said_ = QString::fromLocal8Bit(process.readAll()).trimmed();
        if (!ran) {
            said_ = command.first() + " did not run: " + process.errorString();
        }
        return ran && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString folder_;
    bool mounted_ = false;
    QString said_;
};

} // namespace velitra::testing
