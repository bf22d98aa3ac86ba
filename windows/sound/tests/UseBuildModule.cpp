// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Linked into programs that play sounds but do not lie beside the sound
// module: they take it from the build's bin/ folder.
#include "MediaPlayer.h"

namespace {

const bool moduleFolderNamed = [] {
    velitra::TMediaPlayer::SearchSoundModuleFirstIn(VELITRA_SOUND_MODULE_BUILD_DIR);
    return true;
}();

} // namespace
