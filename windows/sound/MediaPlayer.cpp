// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "MediaPlayer.h"

#include "SoundFile.h"
#include "SoundModule.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace velitra {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleFile = "libvelitra-sound-sdl.so";

std::string& FolderToSearchFirst() {
    static std::string folder;
    return folder;
}

// The folders searched for the sound module, in order: one the program named
// (the tests name the build's), the program's own folder (the build, where
// the module lies beside the program), and the private library folder of the
// installed program, relative to the program's own folder.
std::vector<fs::path> ModuleFolders() {
    std::vector<fs::path> folders;
    if (!FolderToSearchFirst().empty()) {
        folders.emplace_back(FolderToSearchFirst());
    }
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path());
        folders.push_back(program.parent_path() / VELITRA_SOUND_MODULE_FROM_BINDIR);
    }
    return folders;
}

// The module's factory, loaded once for the whole program at the first Open
// and kept loaded: its players may live until the program ends.
struct SoundModule {
    decltype(&velitra_sound_make_player) makePlayer = nullptr;
    std::string failure; // why it could not be loaded, when it could not

    SoundModule() {
        std::string tried;
        for (const fs::path& folder : ModuleFolders()) {
            const fs::path file = folder / kModuleFile;
            std::error_code error;
            if (!fs::exists(file, error)) {
                tried += (tried.empty() ? "" : ", ") + file.lexically_normal().string();
                continue;
            }
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                failure = dlerror();
                return;
            }
            makePlayer = reinterpret_cast<decltype(&velitra_sound_make_player)>(
                dlsym(handle, VELITRA_SOUND_MODULE_FACTORY));
            if (makePlayer == nullptr) {
                failure = dlerror();
            }
            return;
        }
        failure = "not found: " + tried;
    }

    static const SoundModule& Loaded() {
        static const SoundModule module;
        return module;
    }
};

} // namespace

struct TMediaPlayer::Impl {
    std::unique_ptr<sound::ModulePlayer> player; // made at the first Open
    bool open = false;
};

TMediaPlayer::TMediaPlayer() : impl_(std::make_unique<Impl>()) {}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::SetFileName(std::string fileName) {
    fileName_ = std::move(fileName);
}

void TMediaPlayer::Open() {
    Close();
    sound::SoundFile sound = sound::ReadSoundFile(fileName_);
    if (!impl_->player) {
        const SoundModule& module = SoundModule::Loaded();
        if (module.makePlayer == nullptr) {
            sound::FailToOpen(fileName_,
                              "the sound module cannot be loaded (" + module.failure + ")");
        }
        impl_->player.reset(module.makePlayer());
    }
    impl_->player->Open(fileName_, std::move(sound));
    impl_->open = true;
}

void TMediaPlayer::Play() {
    if (impl_->open) {
        impl_->player->Play();
    }
}

void TMediaPlayer::Close() {
    if (impl_->player) {
        impl_->player->Close();
    }
    impl_->open = false;
}

void TMediaPlayer::SearchSoundModuleFirstIn(std::string folder) {
    FolderToSearchFirst() = std::move(folder);
}

bool TMediaPlayer::IsOpen() const {
    return impl_->open;
}

} // namespace velitra
