// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module on Windows: the players on the Windows media control
// interface (winmm). MIDI tunes play through the system's MIDI sequencer and
// synthesizer, MP3 sounds through its MPEG audio device; both read the file
// themselves, by the name it was checked under. Windows has one MIDI
// synthesizer, so a later tune takes over from an earlier one. Every
// function here runs on the user-interface thread; MCI commands sent without
// "wait" return at once.

#include "SoundCheck.h"
#include "SoundModule.h"
#include "Wide.h"

#include <algorithm>
#include <chrono>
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

class MciPlayer;

class MciSoundSystem final : public SoundSystem {
  public:
    ~MciSoundSystem() override { ReleaseDevices(); }

    // The system's synthesizer needs no preparing.
    void PrepareMidi() override {}
    std::unique_ptr<ModulePlayer> MakePlayer() override;
    // The synthesizer is the system's, not ours to let go; the players'
    // devices are closed once nothing has played for `grace`.
    bool ReleaseIdle(std::chrono::milliseconds grace) override;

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

    // Each player's device has an alias of its own.
    std::wstring NewAlias() { return L"velitra" + std::to_wstring(++aliases_); }

  private:
    bool AnyPlaying() const;
    bool AnyDeviceOpen() const;
    void ReleaseDevices();

    std::set<MciPlayer*> players_;
    MciPlayer* tunePlayer_ = nullptr;
    // When a sound last played: the start of the last Play, or the last
    // moment a sound was seen playing.
    std::chrono::steady_clock::time_point lastPlay_;
    unsigned aliases_ = 0;
};

class MciPlayer final : public ModulePlayer {
  public:
    explicit MciPlayer(MciSoundSystem& system) : system_(system), alias_(system.NewAlias()) {
        system_.Add(this);
    }
    ~MciPlayer() override {
        CloseDevice();
        system_.Remove(this);
    }
    MciPlayer(const MciPlayer&) = delete;
    MciPlayer& operator=(const MciPlayer&) = delete;

    std::string Open(SoundFile sound) override {
        std::string failure;
        const std::vector<unsigned char> bytes = BytesToCheck(sound, failure);
        if (!failure.empty()) {
            return failure;
        }
        const bool midi = sound.kind == SoundKind::Midi;
        if (failure = midi ? WhyNotMidi(bytes) : WhyNotMp3(bytes); !failure.empty()) {
            return failure;
        }
        // MCI resolves a file name against its own idea of the folder:
        // give it the whole path.
        const std::wstring name = Wide(sound.fileName);
        const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
        path_.assign(length, L'\0');
        path_.resize(GetFullPathNameW(name.c_str(), length, path_.data(), nullptr));
        midi_ = midi;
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
    void CloseDevice() {
        if (deviceOpen_) {
            Ask(L"close " + alias_);
            deviceOpen_ = false;
        }
    }

  private:
    std::string OpenDevice() {
        if (deviceOpen_) {
            return {};
        }
        const std::wstring type = midi_ ? L"sequencer" : L"mpegvideo";
        std::string failure =
            Command(L"open \"" + path_ + L"\" type " + type + L" alias " + alias_, DeviceName());
        deviceOpen_ = failure.empty();
        return failure;
    }

    const char* DeviceName() const { return midi_ ? "MIDI sequencer" : "MPEG audio device"; }

    // The system has no output the sound could reach.
    bool NoSoundOutput() const { return (midi_ ? midiOutGetNumDevs() : waveOutGetNumDevs()) == 0; }

    MciSoundSystem& system_;
    const std::wstring alias_;
    std::wstring path_; // the opened sound's file; empty when none is open
    bool midi_ = false; // a tune for the sequencer, else an MP3 for the MPEG device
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
