// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The checks of a sound's contents that a player reading the file itself
// relies on (Windows' media control interface), run on every system over
// real encoders' MP3s: the test sounds, and where the encoder is at hand
// (VELITRA_ENCODED_TONES), tones at every MPEG sample rate and bit rate mode.

#include "SoundCheck.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#ifdef VELITRA_ENCODED_TONES
#include <mpg123.h>
#endif

using velitra::sound::WhyNotMp3;

namespace {

std::vector<unsigned char> Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

void AddMp3Rows(const QString& folder, int atLeast) {
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.mp3")}, QDir::Files);
    QVERIFY2(names.size() >= atLeast, qPrintable(folder + ": too few MP3s"));
    for (const QString& name : names) {
        QTest::newRow(qPrintable(name)) << QDir(folder).filePath(name);
    }
}

#ifdef VELITRA_ENCODED_TONES
// Where the sound's first two audio frames begin, as libmpg123 finds them
// while it decodes: a reckoning of frame lengths other than the check's.
std::pair<long, long> FirstFrames(const QString& path) {
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    std::vector<long> starts;
    if (mpg123_open(decoder, QFile::encodeName(path).constData()) == MPG123_OK) {
        while (starts.size() < 2) {
            const int result = mpg123_framebyframe_next(decoder);
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
                break;
            }
            starts.push_back(static_cast<long>(mpg123_framepos(decoder)));
        }
    }
    mpg123_delete(decoder);
    return starts.size() == 2 ? std::pair(starts[0], starts[1]) : std::pair(0L, 0L);
}
#endif

} // namespace

class TestSoundCheck : public QObject {
    Q_OBJECT

  private slots:
    // Every frame's length follows from its header: a check that reckons
    // one sample rate or bit rate wrong finds no second frame where it
    // looks, and takes a good sound for none.
    void encodedMp3IsAccepted_data() {
        QTest::addColumn<QString>("path");
        AddMp3Rows(QStringLiteral(VELITRA_SOUND_FIXTURES), 5);
#ifdef VELITRA_ENCODED_TONES
        AddMp3Rows(QStringLiteral(VELITRA_ENCODED_TONES), 27);
#endif
    }
    void encodedMp3IsAccepted() {
        QFETCH(QString, path);
        const std::vector<unsigned char> bytes = Bytes(path);
        QVERIFY(!bytes.empty());
        QCOMPARE(QString::fromStdString(WhyNotMp3(bytes)), QString());
    }

#ifdef VELITRA_ENCODED_TONES
    // One frame alone is a sound too, and its length is all the check has
    // to go by: a length reckoned wrong for its sample rate overruns it.
    void oneFrameIsAccepted_data() {
        QTest::addColumn<QString>("path");
        AddMp3Rows(QStringLiteral(VELITRA_ENCODED_TONES), 27);
    }
    void oneFrameIsAccepted() {
        QFETCH(QString, path);
        const auto [first, second] = FirstFrames(path);
        QVERIFY2(second > first, "libmpg123 found no two frames");
        const std::vector<unsigned char> bytes = Bytes(path);
        QVERIFY(static_cast<std::size_t>(second) <= bytes.size());
        const std::vector<unsigned char> frame(bytes.begin() + first, bytes.begin() + second);
        QCOMPARE(QString::fromStdString(WhyNotMp3(frame)), QString());
    }
#endif
};

QTEST_APPLESS_MAIN(TestSoundCheck)
#include "tst_soundcheck.moc"
