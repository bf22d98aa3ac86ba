// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module on Windows: the players on the Windows media control
// interface (winmm). MIDI tunes play through the system's MIDI sequencer and
// synthesizer, MP3 sounds through its MPEG audio device; both read the file
// themselves, by the name it was checked under. Windows has one MIDI
// synthesizer, so a later tune takes over from an earlier one. Every
// function here runs on the user-interface thread; MCI commands sent without
// "wait" return at once, but opening an MPEG audio device builds its
// DirectShow graph first (a quarter of a second under Wine, see
// BENCHMARK.md): so an MP3's device, once open, is kept for the next sound
// of that file, and the devices of the folder's MP3s are opened ahead.

#include "SoundCheck.h"
#include "SoundModule.h"
#include "Wide.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <windows.h> // with the media control interface (mmsystem.h)

namespace velitra::sound {
namespace {

using win32::Utf8;
using win32::Wide;

constexpr std::size_t kAnswerLength = 128; // characters; MCI answers are words or numbers

// What of the sound its check needs: a MIDI file whole (it is at most
// 1 MB), an MP3's start up to a few of its frames.
std::vector<unsigned char> BytesToCheck(const SoundFile& sound, std::string& failure) {
    file_system::ReadOnlyFile& file = *sound.file.File();
    if (sound.kind == SoundKind::Midi) {
        return file_system::ReadUpTo(file, static_cast<std::size_t>(file.Look().bytes), failure);
    }
    constexpr std::size_t kFramesBytes = 64 * 1024; // a few frames at any bit rate
    std::vector<unsigned char> bytes = file_system::ReadUpTo(file, kMp3HeadBytes, failure);
    // A tag may claim more than the file holds: no more than the file is read.
    const std::size_t fileBytes = static_cast<std::size_t>(file.Look().bytes);
    const std::size_t wanted =
        std::min(std::max(Mp3AudioStart(bytes), bytes.size()) + kFramesBytes, fileBytes);
    const std::vector<unsigned char> more =
        file_system::ReadUpTo(file, wanted - std::min(wanted, bytes.size()), failure);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// Sends one MCI command; gives MCI's answer, empty when the command failed.
std::wstring Ask(const std::wstring& command) {
    wchar_t answer[kAnswerLength] = {};
    const MCIERROR error = mciSendStringW(command.c_str(), answer, kAnswerLength, nullptr);
    return error == 0 ? std::wstring(answer) : std::wstring();
}

// Sends one MCI command whose answer is not needed; gives an empty text, or
// why the device refused it, in the system's own words.
std::string Command(const std::wstring& command, const char* device) {
    const MCIERROR error = mciSendStringW(command.c_str(), nullptr, 0, nullptr);
    if (error == 0) {
        return {};
    }
    wchar_t text[MAXERRORLENGTH] = {};
    const std::string reason = mciGetErrorStringW(error, text, MAXERRORLENGTH)
                                   ? Utf8(text)
                                   : "MCI error " + std::to_string(error);
    return std::string("the ") + device + " refused it (" + reason + ")";
}

// The whole path of a file named relative to the current folder: MCI
// resolves a file name against its own idea of the folder.
std::wstring FullPath(const std::string& fileName) {
    const std::wstring name = Wide(fileName);
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring path(length, L'\0');
    path.resize(GetFullPathNameW(name.c_str(), length, path.data(), nullptr));
    return path;
}

// Why the sound cannot be played, judged on its contents; empty when it can.
std::string WhyNotPlayable(const SoundFile& sound) {
    std::string failure;
    const std::vector<unsigned char> bytes = BytesToCheck(sound, failure);
    if (failure.empty()) {
        failure = sound.kind == SoundKind::Midi ? WhyNotMidi(bytes) : WhyNotMp3(bytes);
    }
    return failure;
}

class MciPlayer;

class MciSoundSystem final : public SoundSystem {
  public:
    ~MciSoundSystem() override;

    // The system's synthesizer needs no preparing.
    void PrepareMidi() override {}
    // An MP3's device is opened and kept, once its contents pass the
    // checks, so that its first sound does not wait for it.
    void OpenAhead(SoundFile sound) override;
    std::unique_ptr<ModulePlayer> MakePlayer() override;
    // The synthesizer is the system's, not ours to let go; the players'
    // devices are let go once nothing has played for `grace`: a tune's
    // closed, an MP3's stopped and kept for the next sound of its file.
    bool ReleaseIdle(std::chrono::milliseconds grace) override;

    // The alias of a kept MPEG audio device open on the file, which the
    // caller now owns; empty when none is kept.
    std::wstring TakeKeptDevice(const std::wstring& path);
    // Keeps the stopped device for the next sound of its file, or closes
    // it when one is kept already.
    void KeepDevice(const std::wstring& path, const std::wstring& alias);

    // A player started its sound now.
    void NotePlay() { lastPlay_ = std::chrono::steady_clock::now(); }

    void Add(MciPlayer* player) { players_.insert(player); }
    void Remove(MciPlayer* player) {
        players_.erase(player);
        if (tunePlayer_ == player) {
            tunePlayer_ = nullptr;
        }
    }
    // The player whose tune now has the synthesizer; it stops any other's.
    void TakeSynthesizer(MciPlayer* player);

    // Each device has an alias of its own: MCI's aliases are the
    // process's, whichever system opened the device.
    static std::wstring NewAlias() {
        static unsigned aliases = 0;
        return L"velitra" + std::to_wstring(++aliases);
    }

  private:
    bool AnyPlaying() const;
    bool AnyDeviceOpen() const;
    void ReleaseDevices();

    std::set<MciPlayer*> players_;
    MciPlayer* tunePlayer_ = nullptr;
    // When a sound last played: the start of the last Play, or the last
    // moment a sound was seen playing.
    std::chrono::steady_clock::time_point lastPlay_;
    std::map<std::wstring, std::wstring> keptDevices_; // MP3's whole path → its device's alias
};

class MciPlayer final : public ModulePlayer {
  public:
    explicit MciPlayer(MciSoundSystem& system) : system_(system) { system_.Add(this); }
    ~MciPlayer() override {
        CloseDevice();
        system_.Remove(this);
    }
    MciPlayer(const MciPlayer&) = delete;
    MciPlayer& operator=(const MciPlayer&) = delete;

    std::string Open(SoundFile sound) override {
        if (std::string failure = WhyNotPlayable(sound); !failure.empty()) {
            return failure;
        }
        path_ = FullPath(sound.fileName);
        midi_ = sound.kind == SoundKind::Midi;
        return {};
    }

    // A device that refuses the sound says why, in the system's words; but
    // without any sound output (no sound card, or no driver for it) the
    // sound plays silently, as with no sound card on Linux.
    std::string Play() override {
        if (path_.empty()) {
            return {};
        }
        if (midi_) {
            system_.TakeSynthesizer(this);
        }
        system_.NotePlay();
        std::string failure = OpenDevice();
        // "play from 0" does not restart a sound that has played to its
        // end on every MCI device (Wine's MPEG device stays stopped); a seek
        // to the start does.
        for (const std::wstring& command : {L"seek " + alias_ + L" to start", L"play " + alias_}) {
            if (failure.empty()) {
                failure = Command(command, DeviceName());
            }
        }
        return failure.empty() || NoSoundOutput() ? std::string() : failure;
    }

    bool IsPlaying() const {
        return deviceOpen_ && Ask(L"status " + alias_ + L" mode") == L"playing";
    }
    bool IsDeviceOpen() const { return deviceOpen_; }
    // A tune's device is closed; an MP3's is stopped and kept.
    void CloseDevice() {
        if (!deviceOpen_) {
            return;
        }
        deviceOpen_ = false;
        if (midi_) {
            Ask(L"close " + alias_);
        } else {
            Ask(L"stop " + alias_);
            system_.KeepDevice(path_, alias_);
        }
    }

  private:
    std::string OpenDevice() {
        if (deviceOpen_) {
            return {};
        }
        if (!midi_) {
            alias_ = system_.TakeKeptDevice(path_);
            deviceOpen_ = !alias_.empty();
            if (deviceOpen_) {
                return {};
            }
        }
        alias_ = system_.NewAlias();
        std::string failure = Command(OpenCommand(path_, midi_, alias_), DeviceName());
        deviceOpen_ = failure.empty();
        return failure;
    }

  public:
    static std::wstring OpenCommand(const std::wstring& path, bool midi,
                                    const std::wstring& alias) {
        return L"open \"" + path + L"\" type " + (midi ? L"sequencer" : L"mpegvideo") + L" alias " +
               alias;
    }

  private:
    const char* DeviceName() const { return midi_ ? "MIDI sequencer" : "MPEG audio device"; }

    // The system has no output the sound could reach.
    bool NoSoundOutput() const { return (midi_ ? midiOutGetNumDevs() : waveOutGetNumDevs()) == 0; }

    MciSoundSystem& system_;
    std::wstring alias_; // the open device's
    std::wstring path_;  // the opened sound's file; empty when none is open
    bool midi_ = false;  // a tune for the sequencer, else an MP3 for the MPEG device
    bool deviceOpen_ = false;
};

std::unique_ptr<ModulePlayer> MciSoundSystem::MakePlayer() {
    return std::make_unique<MciPlayer>(*this);
}

bool MciSoundSystem::AnyPlaying() const {
    for (const MciPlayer* player : players_) {
        if (player->IsPlaying()) {
            return true;
        }
    }
    return false;
}

bool MciSoundSystem::AnyDeviceOpen() const {
    for (const MciPlayer* player : players_) {
        if (player->IsDeviceOpen()) {
            return true;
        }
    }
    return false;
}

void MciSoundSystem::ReleaseDevices() {
    for (MciPlayer* player : players_) {
        player->CloseDevice();
    }
    tunePlayer_ = nullptr;
}

MciSoundSystem::~MciSoundSystem() {
    ReleaseDevices();
    for (const auto& [path, alias] : keptDevices_) {
        Ask(L"close " + alias);
    }
}

void MciSoundSystem::OpenAhead(SoundFile sound) {
    const std::wstring path = FullPath(sound.fileName);
    if (sound.kind != SoundKind::Mp3 || keptDevices_.contains(path) ||
        !WhyNotPlayable(sound).empty()) {
        return;
    }
    // A device that does not open now is tried again, and its failure told,
    // by the Play of its sound.
    const std::wstring alias = NewAlias();
    if (Command(MciPlayer::OpenCommand(path, false, alias), "MPEG audio device").empty()) {
        keptDevices_.emplace(path, alias);
    }
}

std::wstring MciSoundSystem::TakeKeptDevice(const std::wstring& path) {
    const auto kept = keptDevices_.find(path);
    if (kept == keptDevices_.end()) {
        return {};
    }
    std::wstring alias = kept->second;
    keptDevices_.erase(kept);
    return alias;
}

void MciSoundSystem::KeepDevice(const std::wstring& path, const std::wstring& alias) {
    if (!keptDevices_.emplace(path, alias).second) {
        Ask(L"close " + alias);
    }
}

bool MciSoundSystem::ReleaseIdle(std::chrono::milliseconds grace) {
    const auto now = std::chrono::steady_clock::now();
    if (AnyPlaying()) {
        lastPlay_ = now;
    } else if (now - lastPlay_ >= grace) {
        ReleaseDevices();
    }
    return AnyDeviceOpen();
}

void MciSoundSystem::TakeSynthesizer(MciPlayer* player) {
    if (tunePlayer_ != nullptr && tunePlayer_ != player) {
        tunePlayer_->CloseDevice();
    }
    tunePlayer_ = player;
}

} // namespace
} // namespace velitra::sound

extern "C" __declspec(dllexport) velitra::sound::SoundSystem* velitra_sound_system() {
    return new velitra::sound::MciSoundSystem();
}
