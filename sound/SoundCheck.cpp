// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SoundCheck.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace velitra::sound {
namespace {

std::size_t NumberAt(const std::vector<unsigned char>& bytes, std::size_t offset, int size) {
    std::size_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

// One MPEG audio frame as its 4-byte header describes it.
struct Frame {
    std::size_t bytes = 0; // header included; 0 when the header is not one
    std::uint32_t samples = 0;
    std::uint32_t sampleRate = 0;
};

// Bit rates in kbit/s by header index (1 to 14; 0 is "free", which no
// encoder of ours writes, 15 is invalid), for MPEG-1 layers I, II, III and
// MPEG-2/2.5 layers I and II-III.
constexpr std::array<std::array<std::uint16_t, 15>, 5> kBitRates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
constexpr std::array<std::uint32_t, 3> kMpeg1SampleRates{44100, 48000, 32000};

Frame FrameAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    if (bytes.size() - offset < 4 || bytes[offset] != 0xFF || (bytes[offset + 1] & 0xE0) != 0xE0) {
        return {};
    }
    const unsigned version = (bytes[offset + 1] >> 3U) & 3U;      // 0: 2.5, 2: 2, 3: 1
    const unsigned layer = 4U - ((bytes[offset + 1] >> 1U) & 3U); // 4: reserved
    const unsigned bitRateIndex = bytes[offset + 2] >> 4U;
    const unsigned sampleRateIndex = (bytes[offset + 2] >> 2U) & 3U;
    const unsigned padding = (bytes[offset + 2] >> 1U) & 1U;
    if (version == 1 || layer == 4 || bitRateIndex == 0 || bitRateIndex == 15 ||
        sampleRateIndex == 3) {
        return {};
    }
    const bool mpeg1 = version == 3;
    const std::size_t table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const std::uint32_t bitRate = kBitRates[table][bitRateIndex] * 1000U;
    // MPEG-2 halves MPEG-1's rates, MPEG-2.5 quarters them.
    const unsigned rateShift = mpeg1 ? 0 : (version == 2 ? 1 : 2);
    const std::uint32_t sampleRate = kMpeg1SampleRates[sampleRateIndex] >> rateShift;
    if (layer == 1) {
        return {(12U * bitRate / sampleRate + padding) * 4U, 384, sampleRate};
    }
    const std::uint32_t samples = layer == 3 && !mpeg1 ? 576 : 1152;
    return {samples / 8U * bitRate / sampleRate + padding, samples, sampleRate};
}

// Where the audio starts: after an ID3v2 tag, if the file has one (its size
// is four 7-bit bytes, a footer adds 10 more).
std::size_t AudioStart(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kTagHead = 10;
    if (bytes.size() < kTagHead || !std::equal(bytes.begin(), bytes.begin() + 3, "ID3")) {
        return 0;
    }
    std::size_t size = 0;
    for (std::size_t i = 6; i < kTagHead; ++i) {
        size = size << 7U | (bytes[i] & 0x7FU);
    }
    const bool footer = (bytes[5] & 0x10U) != 0;
    return kTagHead + size + (footer ? kTagHead : 0);
}

} // namespace

// A standard MIDI file is a header chunk ("MThd") followed by as many track
// chunks ("MTrk") as the header announces, each a tag and a 32-bit length.
// A synthesizer reads the notes only while the tune plays, so a file cut
// short is caught here, where it can still be told.
std::string WhyNotMidi(const std::vector<unsigned char>& bytes) {
    auto tagAt = [&bytes](std::size_t offset, const char(&tag)[5]) {
        return std::equal(tag, tag + 4, bytes.begin() + static_cast<long>(offset));
    };
    constexpr std::size_t kChunkHead = 8;
    constexpr std::size_t kHeaderLength = 6;
    if (bytes.size() < kChunkHead + kHeaderLength || !tagAt(0, "MThd")) {
        return "not a MIDI sound";
    }
    std::size_t tracksLeft = NumberAt(bytes, kChunkHead + 2, 2);
    if (tracksLeft == 0) {
        return "the MIDI sound holds no tune";
    }
    std::size_t offset = kChunkHead + NumberAt(bytes, 4, 4);
    while (tracksLeft > 0) {
        if (offset > bytes.size() || bytes.size() - offset < kChunkHead) {
            return "the MIDI sound is incomplete";
        }
        const std::size_t length = NumberAt(bytes, offset + 4, 4);
        if (bytes.size() - offset - kChunkHead < length) {
            return "the MIDI sound is incomplete";
        }
        if (tagAt(offset, "MTrk")) {
            --tracksLeft;
        }
        offset += kChunkHead + length;
    }
    return {};
}

// The audio is found where two frames follow each other, as a decoder finds
// it; damage before them is skipped as a decoder skips it. A sound may be of
// any length, so only its start is judged: the rest plays up to any damage.
std::string WhyNotMp3(const std::vector<unsigned char>& bytes) {
    for (std::size_t offset = AudioStart(bytes); offset < bytes.size(); ++offset) {
        const Frame frame = FrameAt(bytes, offset);
        const bool whole = frame.bytes != 0 && bytes.size() - offset >= frame.bytes;
        if (whole && (offset + frame.bytes == bytes.size() ||
                      FrameAt(bytes, offset + frame.bytes).bytes != 0)) {
            return {};
        }
    }
    return "not an MP3 sound";
}

std::size_t Mp3AudioStart(const std::vector<unsigned char>& head) {
    return AudioStart(head);
}

} // namespace velitra::sound
