// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module on Windows' media control interface, run under Wine with
// a silent ALSA device (tools/win32/wine.sh): a machine where sounds play
// to no speaker. What can be checked there, asking MCI itself which devices
// are open, in which mode and for how long a sound: each sound opens, plays
// and stops as the players promise, an MP3 plays to its end, and every file
// that cannot be played is told at Open with its reason, as on Linux. Wine
// has no MIDI synthesizer without a sound card, so its sequencer "plays" a
// tune without ever advancing.
#include "BadSoundFiles.h"
#include "MediaPlayer.h"
#include "SoundModule.h"
#include "SoundScratch.h"

#include <QLibrary>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <windows.h> // with the media control interface (mmsystem.h)

using velitra::TMediaPlayer;
using namespace velitra::sound;

namespace {

using namespace std::chrono_literals;

// Longest wait for an MP3 of a few seconds to end; the test does not time it.
constexpr int kSoundEndsWithinMs = 30000;
// Grace before an idle device is let go: none, or longer than any test.
constexpr std::chrono::milliseconds kNoGrace = 0ms;
constexpr std::chrono::milliseconds kLongGrace = 1h;

// Sends an MCI command of the test's own; MCI's answer, empty on failure.
QString Mci(const QString& command) {
    wchar_t answer[128] = {};
    const MCIERROR error = mciSendStringW(reinterpret_cast<const wchar_t*>(command.utf16()), answer,
                                          std::size(answer), nullptr);
    return error == 0 ? QString::fromWCharArray(answer) : QString();
}

// While it lives, MCI knows of no MPEG audio device, as on a Windows
// edition without the media features: its entries in the lists of MCI
// drivers (the registry's, and system.ini's, which Wine reads too) are taken
// out, and put back after.
class WithoutMpegDevice {
  public:
    WithoutMpegDevice() {
        DWORD bytes = sizeof(registryDriver_);
        inRegistry_ = RegGetValueW(HKEY_LOCAL_MACHINE, kDrivers, kMpeg, RRF_RT_REG_SZ, nullptr,
                                   registryDriver_, &bytes) == ERROR_SUCCESS &&
                      RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kDrivers, kMpeg) == ERROR_SUCCESS;
        inIni_ =
            GetPrivateProfileStringW(kIniSection, kMpeg, L"", iniDriver_, MAX_PATH, kIniFile) > 0 &&
            WritePrivateProfileStringW(kIniSection, kMpeg, nullptr, kIniFile);
    }
    ~WithoutMpegDevice() {
        if (inRegistry_) {
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kDrivers, kMpeg, REG_SZ, registryDriver_,
                            static_cast<DWORD>((wcslen(registryDriver_) + 1) * sizeof(wchar_t)));
        }
        if (inIni_) {
            WritePrivateProfileStringW(kIniSection, kMpeg, iniDriver_, kIniFile);
        }
    }
    WithoutMpegDevice(const WithoutMpegDevice&) = delete;
    WithoutMpegDevice& operator=(const WithoutMpegDevice&) = delete;

    bool Removed() const { return inRegistry_ || inIni_; }

  private:
    static constexpr const wchar_t* kDrivers =
        L"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI32";
    static constexpr const wchar_t* kIniFile = L"system.ini";
    static constexpr const wchar_t* kIniSection = L"mci";
    static constexpr const wchar_t* kMpeg = L"MPEGVideo";
    wchar_t registryDriver_[MAX_PATH] = {};
    wchar_t iniDriver_[MAX_PATH] = {};
    bool inRegistry_ = false;
    bool inIni_ = false;
};

// A sound device as MCI itself tells of it.
struct MciDevice {
    QString mode;     // "playing", "stopped", ...
    int lengthMs = 0; // the sound's length
};

// Every MCI device open in this process, whoever opened it.
QList<MciDevice> OpenMciDevices() {
    QList<MciDevice> devices;
    const int count = Mci("sysinfo all quantity open").toInt();
    for (int number = 1; number <= count; ++number) {
        const QString alias = Mci(QStringLiteral("sysinfo all name %1 open").arg(number));
        Mci("set " + alias + " time format milliseconds");
        devices.append(
            {Mci("status " + alias + " mode"), Mci("status " + alias + " length").toInt()});
    }
    return devices;
}

// The devices playing now; an MP3's device stays open, stopped, after its
// sound.
QList<MciDevice> PlayingMciDevices() {
    QList<MciDevice> playing = OpenMciDevices();
    playing.removeIf([](const MciDevice& device) { return device.mode != "playing"; });
    return playing;
}

// One device playing, a sound of about this length (its encoder adds a few
// frames).
bool PlaysOneSoundOf(int lengthMs) {
    const QList<MciDevice> devices = OpenMciDevices();
    const QList<MciDevice> playing = PlayingMciDevices();
    const bool right =
        playing.size() == 1 && std::abs(playing[0].lengthMs - lengthMs) <= lengthMs / 10;
    if (!right) {
        for (const MciDevice& device : devices) {
            qWarning("open device: %s, %d ms", qPrintable(device.mode), device.lengthMs);
        }
    }
    return right;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestMediaPlayerMci : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        scratch_.emplace();
        // The module, loaded as the program loads it, to ask whether a
        // sound holds its device.
        module_.setFileName(QCoreApplication::applicationDirPath() + "/velitra-sound-mci.dll");
        const auto entry = reinterpret_cast<decltype(&velitra_sound_system)>(
            module_.resolve(VELITRA_SOUND_SYSTEM_ENTRY));
        QVERIFY2(entry != nullptr, qPrintable(module_.errorString()));
        system_.reset(entry());
    }
    void cleanupTestCase() {
        system_.reset();
        // The program's own players keep their MP3s' devices, and with them
        // the files, open until the program ends.
        Mci("close all");
        scratch_.reset();
    }

    // Open, Play and Close of each kind through the program's own player,
    // as MCI sees them: opening plays nothing, Play plays the sound, Close
    // stops it.
    void playerOpensPlaysAndCloses_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("lengthMs");
        QTest::newRow("MIDI tune") << "Tune.mid" << 20000;
        QTest::newRow("MP3 sound") << "tone440.mp3" << 4000;
        QTest::newRow("MP3 sound, variable bit rate") << "tone440-vbr.mp3" << 2000;
        QTest::newRow("MPEG-2 sound at half the rate, variable bit rate")
            << "tone440-22k-vbr.mp3" << 2000;
    }
    void playerOpensPlaysAndCloses() {
        QFETCH(QString, fileName);
        QFETCH(int, lengthMs);
        TMediaPlayer player;
        player.SetFileName(fileName.toStdString());
        player.Open();
        QVERIFY(player.IsOpen());
        QCOMPARE(PlayingMciDevices().size(), 0);
        player.Play();
        QVERIFY(PlaysOneSoundOf(lengthMs));
        player.Close();
        QVERIFY(!player.IsOpen());
        QCOMPARE(PlayingMciDevices().size(), 0);
        player.Play(); // nothing open: nothing happens
        QCOMPARE(PlayingMciDevices().size(), 0);
    }

    // A second Open stops the first sound; Play then plays the second.
    void secondOpenReplacesTheFirstSound_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondLengthMs");
        QTest::newRow("MP3 after MIDI") << "Tune.mid"
                                        << "short440.mp3" << 600;
        QTest::newRow("MIDI after MP3") << "tone440.mp3"
                                        << "Short.mid" << 600;
        QTest::newRow("MP3 after MP3") << "tone440.mp3"
                                       << "tone440-vbr.mp3" << 2000;
    }
    void secondOpenReplacesTheFirstSound() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, secondLengthMs);
        TMediaPlayer player;
        player.SetFileName(first.toStdString());
        player.Open();
        player.Play();
        QCOMPARE(PlayingMciDevices().size(), 1);
        player.SetFileName(second.toStdString());
        player.Open();
        QCOMPARE(PlayingMciDevices().size(), 0);
        player.Play();
        QVERIFY(PlaysOneSoundOf(secondLengthMs));
    }

    // The module is asked directly: a sound holds its device from Play until
    // its player goes, an MP3 on its own until its end, and Play again
    // takes the device back. With no grace, ReleaseIdle lets go of every
    // device whose sound is not playing.
    void soundHoldsTheDeviceUntilItsEndOrItsPlayerGoes_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("endsOnItsOwn");
        QTest::newRow("MIDI tune") << "Short.mid" << false;
        QTest::newRow("MP3 sound") << "short440.mp3" << true;
    }
    void soundHoldsTheDeviceUntilItsEndOrItsPlayerGoes() {
        QFETCH(QString, fileName);
        QFETCH(bool, endsOnItsOwn);
        std::unique_ptr<ModulePlayer> player = system_->MakePlayer();
        QCOMPARE(player->Open(OpenSoundFile(fileName.toStdString())), std::string());
        QVERIFY(!system_->ReleaseIdle(kNoGrace));
        QCOMPARE(player->Play(), std::string());
        QVERIFY(system_->ReleaseIdle(kNoGrace));
        if (endsOnItsOwn) {
            QTRY_VERIFY_WITH_TIMEOUT(!system_->ReleaseIdle(kNoGrace), kSoundEndsWithinMs);
            QCOMPARE(player->Play(), std::string());
            QVERIFY(system_->ReleaseIdle(kNoGrace));
        }
        player.reset();
        QVERIFY(!system_->ReleaseIdle(kNoGrace));
    }

    // One synthesizer: a second tune takes the music over from the first,
    // whose device is let go at once.
    void secondTuneTakesTheMusicOver() {
        const std::unique_ptr<ModulePlayer> first = system_->MakePlayer();
        std::unique_ptr<ModulePlayer> second = system_->MakePlayer();
        QCOMPARE(first->Open(OpenSoundFile("Tune.mid")), std::string());
        QCOMPARE(second->Open(OpenSoundFile("Short.mid")), std::string());
        QCOMPARE(first->Play(), std::string());
        QCOMPARE(second->Play(), std::string());
        QVERIFY(system_->ReleaseIdle(kLongGrace));
        second.reset();
        QVERIFY(!system_->ReleaseIdle(kLongGrace));
    }

    // An MP3 is read while it plays, so its length is no reason to refuse it.
    void longMp3Opens() {
        const QByteArray tone = SoundScratch::Contents("tone440.mp3");
        QFile file("Long.mp3");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(tone.repeated(3)), 3 * tone.size());
        file.close();
        QCOMPARE(OpenFailure("Long.mp3"), QStringLiteral("opened"));
        QFile::remove("Long.mp3");
    }

    // Every file that cannot be played is told at Open, in the words the
    // program uses on Linux.
    void badFileGivesErrorNamingFileAndReason_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<std::optional<QByteArray>>("contents");
        QTest::addColumn<QString>("reason");
        for (const fixtures::BadSoundFile& bad : fixtures::BadSoundFiles()) {
            QTest::newRow(bad.row) << bad.fileName << bad.contents << bad.reason;
        }
    }
    void badFileGivesErrorNamingFileAndReason() {
        QFETCH(QString, fileName);
        QFETCH(std::optional<QByteArray>, contents);
        QFETCH(QString, reason);
        if (contents) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(*contents), contents->size());
        }
        QCOMPARE(OpenFailure(fileName),
                 QStringLiteral("Cannot open \"%1\": %2").arg(fileName, reason));
        QFile::remove(fileName);
    }

    // An MP3's device, opened ahead or by an earlier sound of the file, is
    // kept open and stopped, and taken by the next sound of that file; a
    // file that fails its checks is not opened ahead.
    void mp3DeviceIsOpenedAheadAndKept() {
        QVERIFY(QFile::copy("short440.mp3", "Ahead.mp3"));
        QFile text("Text.mp3");
        QVERIFY(text.open(QIODevice::WriteOnly));
        QVERIFY(text.write("no sound here\n") > 0);
        text.close();
        const qsizetype before = OpenMciDevices().size();
        system_->OpenAhead(OpenSoundFile("Ahead.mp3"));
        system_->OpenAhead(OpenSoundFile("Text.mp3"));
        system_->OpenAhead(OpenSoundFile("Ahead.mp3"));
        QCOMPARE(OpenMciDevices().size(), before + 1);
        for (int sound = 0; sound < 2; ++sound) {
            std::unique_ptr<ModulePlayer> player = system_->MakePlayer();
            QCOMPARE(player->Open(OpenSoundFile("Ahead.mp3")), std::string());
            QCOMPARE(player->Play(), std::string());
            QVERIFY(PlaysOneSoundOf(600));
            QCOMPARE(OpenMciDevices().size(), before + 1);
            player.reset();
            QCOMPARE(PlayingMciDevices().size(), 0);
            QCOMPARE(OpenMciDevices().size(), before + 1);
        }
    }

    // Without the MPEG audio device an MP3 passes its checks at Open, but
    // Play cannot open the device: the device's own reason is told, with
    // the file's name, and nothing plays. The device back, the same player
    // plays.
    void missingMpegDeviceIsToldAtPlay() {
        // A file no sound has played yet, whose device is not kept open.
        QVERIFY(QFile::copy("tone440.mp3", "Unheard.mp3"));
        TMediaPlayer player;
        player.SetFileName("Unheard.mp3");
        player.Open();
        QString message;
        {
            const WithoutMpegDevice withoutDevice;
            QVERIFY(withoutDevice.Removed());
            try {
                player.Play();
            } catch (const velitra::SoundDeviceError& error) {
                message = QString::fromUtf8(error.what());
            }
        }
        const QString told =
            QStringLiteral("Cannot play \"Unheard.mp3\": the MPEG audio device refused it (");
        QVERIFY2(message.startsWith(told) && message.endsWith(')') &&
                     message.size() > told.size() + 1,
                 qPrintable(message));
        QCOMPARE(PlayingMciDevices().size(), 0);
        player.Play();
        QVERIFY(PlaysOneSoundOf(4000));
    }

  private:
    std::optional<SoundScratch> scratch_;
    QLibrary module_;
    std::unique_ptr<SoundSystem> system_;
};

QTEST_GUILESS_MAIN(TestMediaPlayerMci)
#include "tst_mediaplayer_mci.moc"
