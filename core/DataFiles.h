// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <string_view>

// The sounds the windows play, each read by this exact name from the
// working directory at the moment it is played (the animal pictures are
// named by PictureFileName, AnimalTable.h). The help names the same files,
// so a teacher knows which file to replace.
namespace velitra {

// The launcher's loading music, from "Запустити" until the gauge is nearly full.
inline constexpr std::string_view LoadingMusicFile = "500030.mid";
// The launcher's farewell, after "Вихід".
inline constexpr std::string_view ExitSoundFile = "Exit.mp3";
// The calculator's emblem, which opens the about window.
inline constexpr std::string_view AboutSoundFile = "Karlson.mp3";

} // namespace velitra
