// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "MediaPlayer.h"

#include "SoundFile.h"
#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <utility>

namespace velitra {
namespace {

using namespace std::chrono_literals;

constexpr const char* kModuleFile = VELITRA_SOUND_MODULE_FILE;
// While the device is open, this often the layer lets go of what no sound
// needs: the MIDI synthesizer at the first check with no tune playing (so
// the loading music's synthesizer is gone before the calculator window is
// shown, which follows the music's end by 0.2 s) ...
constexpr auto kIdleCheckPeriod = 100ms;
// ... and the device after this long with nothing playing, so an idle
// program runs no audio thread. Long enough to spare a close and reopen
// between sounds that follow each other.
constexpr auto kIdleGrace = 2s;
// At most this many MP3 sounds of the data folder are got ready ahead; the
// program's own folder holds two.
constexpr int kMostOpenedAhead = 4;

// The sound module, loaded once for the whole run at the first need and
// kept: the application object owns it, and the players, which are gone
// before it, use it.
class SoundLayer : public QObject {
  public:
    static SoundLayer& Get() {
        static QPointer<SoundLayer> layer;
        if (layer.isNull()) {
            layer = new SoundLayer(QCoreApplication::instance());
        }
        return *layer;
    }

    // Null when the module could not be loaded; Failure() says why.
    sound::SoundSystem* System() const { return system_.get(); }
    const std::string& Failure() const { return failure_; }

    // A sound has started: what it holds is let go some time after it ends.
    void Played() {
        if (!idleCheck_.isActive()) {
            idleCheck_.start();
        }
    }

  private:
    explicit SoundLayer(QObject* parent) : QObject(parent) {
        Load();
        idleCheck_.setInterval(kIdleCheckPeriod);
        idleCheck_.setTimerType(Qt::PreciseTimer);
        connect(&idleCheck_, &QTimer::timeout, this, &SoundLayer::IdleCheckTimeout);
    }

    // The module lies beside the program in the build, and in the private
    // library folder of the installed program, found relative to the
    // program's own folder.
    void Load() {
        const QString programFolder = QCoreApplication::applicationDirPath();
        QStringList tried;
        for (const QString& folder :
             {programFolder, programFolder + "/" VELITRA_SOUND_MODULE_FROM_BINDIR}) {
            const QString path = QDir::cleanPath(folder + "/" + kModuleFile);
            if (!QFileInfo::exists(path)) {
                tried << path;
                continue;
            }
            library_.setFileName(path);
            const auto entry = reinterpret_cast<decltype(&velitra_sound_system)>(
                library_.resolve(VELITRA_SOUND_SYSTEM_ENTRY));
            if (entry == nullptr) {
                failure_ = library_.errorString().toStdString();
                return;
            }
            system_.reset(entry());
            return;
        }
        failure_ = "not found: " + tried.join(", ").toStdString();
    }

    void IdleCheckTimeout() {
        if (!system_->ReleaseIdle(kIdleGrace)) {
            idleCheck_.stop();
        }
    }

    QLibrary library_;
    std::unique_ptr<sound::SoundSystem> system_;
    std::string failure_;
    QTimer idleCheck_;
};

} // namespace

TMediaPlayer::TMediaPlayer() = default;

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::SetFileName(std::string fileName) {
    fileName_ = std::move(fileName);
}

void TMediaPlayer::Open() {
    Close();
    sound::SoundFile sound = sound::OpenSoundFile(fileName_);
    const SoundLayer& layer = SoundLayer::Get();
    if (layer.System() == nullptr) {
        CannotOpen(fileName_, "the sound module cannot be loaded (" + layer.Failure() + ")");
    }
    std::unique_ptr<sound::ModulePlayer> player = layer.System()->MakePlayer();
    if (const std::string failure = player->Open(std::move(sound)); !failure.empty()) {
        CannotOpen(fileName_, failure);
    }
    player_ = std::move(player);
}

void TMediaPlayer::Play() {
    if (!player_) {
        return;
    }
    const std::string failure = player_->Play();
    SoundLayer::Get().Played();
    if (!failure.empty()) {
        throw SoundDeviceError("Cannot play \"" + fileName_ + "\": " + failure);
    }
}

void TMediaPlayer::Close() {
    player_.reset();
}

void TMediaPlayer::PrepareSound() {
    sound::SoundSystem* system = SoundLayer::Get().System();
    if (system == nullptr) {
        return;
    }
    system->PrepareMidi();
    const QStringList sounds = QDir::current().entryList({"*.mp3"}, QDir::Files, QDir::Name);
    for (const QString& name : sounds.mid(0, kMostOpenedAhead)) {
        try {
            system->OpenAhead(sound::OpenSoundFile(name.toStdString()));
        } catch (const DataFileError&) {
            // Told by the Open of that sound, should the program play it.
        }
    }
}

} // namespace velitra
