// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

namespace velitra {

// The tasks' numbers come from this generator and nothing else, so that a
// class code and a pupil's number give the same ten tasks on every system
// and with every compiler: the hash, the generator and the mapping to a
// range are written out here, in whole-number arithmetic only (the standard
// library's distributions and std::hash differ from one library to another).

// FNV-1a, 64 bits, over the bytes, continuing from `hash`.
inline constexpr std::uint64_t Fnv1aOffsetBasis = 14695981039346656037ull;
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = Fnv1aOffsetBasis);

// The seed of one pupil's tasks: FNV-1a of the class code's bytes (UTF-8,
// as ReadClassCode gives it in Key), a zero byte, the pupil's number and the
// generator's version in decimal, separated by a zero byte; from the second
// attempt on, a zero byte and the attempt's number after them (the first
// attempt's seed is the one the keys already printed were drawn from).
std::uint64_t TaskSeed(std::string_view classKey, int pupil, int generatorVersion, int attempt = 1);

// SplitMix64: a 64-bit state stepped by a fixed odd constant and mixed.
class TTaskRandom {
  public:
    explicit TTaskRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // A whole number in 0..count-1, every one equally likely: draws that fall
    // in the last, incomplete run of `count` are drawn again. `count` must be
    // above 0 (std::invalid_argument otherwise).
    std::uint64_t Below(std::uint64_t count);
    // A whole number in low..high, both included; std::invalid_argument when
    // low is above high.
    int Between(int low, int high);
    // One of the items of a non-empty array.
    template <typename T, std::size_t N> const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }
    template <typename Container> const auto& Pick(const Container& items) {
        return items[static_cast<std::size_t>(Below(items.size()))];
    }

  private:
    std::uint64_t state_;
};

} // namespace velitra
