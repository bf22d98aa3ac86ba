// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

// What the sound layer puts out, as the tests that hear it see it: SDL's
// audio thread, SDL's disk driver's recording and the error output.

// True when SDL's disk driver records the output to a file, as CTest runs
// the tests that hear it (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE).
inline bool RecordingToDisk() {
    return qgetenv("SDL_AUDIODRIVER") == "disk" && qEnvironmentVariableIsSet("SDL_DISKAUDIOFILE");
}
inline constexpr const char* kRecordingToDiskNeeded =
    "run through ctest, which records the output with SDL_AUDIODRIVER=disk";

// True while SDL's audio thread runs, which it does while the device is open.
inline bool AudioThreadRuns() {
    const QDir tasks("/proc/self/task");
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + "/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("SDLAudio")) {
            return true;
        }
    }
    return false;
}

// Where the first sample that is not silent lies, at the start of its
// stereo frame; -1 when all are silent.
inline qsizetype FirstSound(const std::vector<qint16>& samples) {
    const auto found =
        std::find_if(samples.begin(), samples.end(), [](qint16 sample) { return sample != 0; });
    if (found == samples.end()) {
        return -1;
    }
    const qsizetype at = found - samples.begin();
    return at - at % 2;
}

// The file SDL's disk driver writes the mixed output to (SDL_DISKAUDIOFILE):
// 16-bit stereo frames at 44.1 kHz, from the device's opening, which starts
// the file anew.
class DiskRecording {
  public:
    explicit DiskRecording(QString path) : path_(std::move(path)) {}

    // `count` samples (left and right in turn) from the first that is not
    // silent; fewer only when the driver has not written them within a
    // generous time. The driver writes in real time; the wait allows for a
    // machine that stalls now and then, and what is compared is counted in
    // samples, never in time.
    std::vector<qint16> FromFirstSound(qsizetype count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::vector<qint16> samples;
        qsizetype first = -1;
        for (;;) {
            const qsizetype written = QFileInfo(path_).size() / 4 * 2;
            const bool late = std::chrono::steady_clock::now() > deadline;
            if (first < 0 && written > qsizetype(samples.size())) {
                samples = All();
                first = FirstSound(samples);
            }
            if ((first >= 0 && written >= first + count) || late) {
                samples = All();
                if (first < 0) {
                    return {};
                }
                const qsizetype end = std::min(first + count, qsizetype(samples.size()));
                return {samples.begin() + first, samples.begin() + end};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Everything written so far.
    std::vector<qint16> All() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray bytes = file.readAll();
        const auto* begin = reinterpret_cast<const qint16*>(bytes.constData());
        return {begin, begin + bytes.size() / 4 * 2};
    }

  private:
    QString path_;
};

// Takes what is written on the error output while it lives.
class ErrorOutputCapture {
  public:
    ErrorOutputCapture() {
        if (file_.open()) {
            std::fflush(stderr);
            saved_ = dup(STDERR_FILENO);
            dup2(file_.handle(), STDERR_FILENO);
        }
    }
    ~ErrorOutputCapture() { Restore(); }
    ErrorOutputCapture(const ErrorOutputCapture&) = delete;
    ErrorOutputCapture& operator=(const ErrorOutputCapture&) = delete;

    // What was written until now; the error output is the terminal again.
    QByteArray Written() {
        Restore();
        file_.seek(0);
        return file_.readAll();
    }

  private:
    void Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    QTemporaryFile file_;
    int saved_ = -1;
};
