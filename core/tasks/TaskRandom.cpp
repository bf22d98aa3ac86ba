// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskRandom.h"

#include <stdexcept>
#include <string>

namespace velitra {

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
    constexpr std::uint64_t prime = 1099511628211ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= prime;
    }
    return hash;
}

std::uint64_t TaskSeed(std::string_view classKey, int pupil, int generatorVersion, int attempt) {
    std::string numbers = std::string(1, '\0') + std::to_string(pupil) + std::string(1, '\0') +
                          std::to_string(generatorVersion);
    if (attempt != 1) {
        numbers += std::string(1, '\0') + std::to_string(attempt);
    }
    return Fnv1a64(numbers, Fnv1a64(classKey));
}

std::uint64_t TTaskRandom::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t TTaskRandom::Below(std::uint64_t count) {
    if (count == 0) {
        throw std::invalid_argument("TTaskRandom::Below: no numbers to choose from");
    }
    // The largest multiple of count that fits: 2^64 - (2^64 mod count).
    const std::uint64_t rest = (0 - count) % count;
    for (;;) {
        const std::uint64_t draw = Next();
        if (draw <= ~std::uint64_t{0} - rest) {
            return draw % count;
        }
    }
}

int TTaskRandom::Between(int low, int high) {
    if (low > high) {
        throw std::invalid_argument("TTaskRandom::Between: " + std::to_string(low) + " is above " +
                                    std::to_string(high));
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(Below(span)));
}

} // namespace velitra
