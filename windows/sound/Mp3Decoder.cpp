// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Mp3Decoder.h"

#include "DeviceFormat.h"

#include <algorithm>
#include <memory>
#include <mpg123.h>

namespace velitra::sound {
namespace {

constexpr std::size_t kMaxSamples =
    std::size_t{kLongestSoundSeconds} * kSampleRate * kOutputChannels;
// The file is handed to the decoder in pieces, so that it never holds a
// second copy of a large file.
constexpr std::size_t kFeedBytes = 64 * 1024;

struct CloseDecoder {
    void operator()(mpg123_handle* decoder) const { mpg123_delete(decoder); }
};

DecodedSound Failure(std::string reason) {
    return DecodedSound{{}, std::move(reason)};
}

} // namespace

DecodedSound DecodeMp3(const std::vector<unsigned char>& bytes) {
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, CloseDecoder> decoder(mpg123_new(nullptr, &error));
    if (!decoder) {
        return Failure(std::string("the MP3 decoder cannot start (") +
                       mpg123_plain_strerror(error) + ")");
    }
    // Quiet: a broken file is told in the error box, never on the terminal.
    // The only output format allowed is the device's, so mono and other
    // rates are converted while decoding.
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(decoder.get());
    mpg123_format(decoder.get(), kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(decoder.get());

    DecodedSound sound;
    // Room for the longest sound, so that it is never moved while it grows;
    // only the part written takes memory.
    sound.samples.reserve(kMaxSamples);
    std::size_t fed = 0;
    for (;;) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t audioBytes = 0;
        const int result = mpg123_decode_frame(decoder.get(), &frame, &audio, &audioBytes);
        if (result == MPG123_NEED_MORE && fed < bytes.size()) {
            const std::size_t piece = std::min(kFeedBytes, bytes.size() - fed);
            mpg123_feed(decoder.get(), bytes.data() + fed, piece);
            fed += piece;
            continue;
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            // The end of the data, or frames so broken that nothing more can
            // be found: what was decoded until then is the sound.
            break;
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(audio);
        sound.samples.insert(sound.samples.end(), samples, samples + audioBytes / 2);
        if (sound.samples.size() > kMaxSamples) {
            return Failure("too long for a sound (over " + std::to_string(kLongestSoundSeconds) +
                           " s)");
        }
    }
    if (sound.samples.empty()) {
        return Failure("not an MP3 sound");
    }
    return sound;
}

} // namespace velitra::sound
