// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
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

// The largest files the program reads, in bytes; the help tells a teacher
// the same limits (in MiB, which it writes МБ).
inline constexpr std::uintmax_t Mebibyte = 1024 * 1024;
// An animal picture is a few hundred kilobytes; a file far larger is not one.
inline constexpr std::uintmax_t MaxPictureBytes = 16 * Mebibyte;
// A MIDI tune is read whole, and on Linux FluidSynth's player turns each
// byte into about 12 bytes of events while it plays: a 1 MB file (over an
// hour of a tune like the loading music) costs about 12 MB. A larger file is
// no tune a lesson would play.
inline constexpr std::uintmax_t MaxMidiBytes = 1 * Mebibyte;

} // namespace velitra
