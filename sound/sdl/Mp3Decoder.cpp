// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Mp3Decoder.h"

#include "DeviceFormat.h"

#include <algorithm>
#include <mpg123.h>
#include <unistd.h>

namespace velitra::sound {

Mp3Stream::~Mp3Stream() {
    mpg123_delete(decoder_);
}

std::string Mp3Stream::Open(int descriptor) {
    int error = MPG123_OK;
    decoder_ = mpg123_new(nullptr, &error);
    if (decoder_ == nullptr) {
        return std::string("the MP3 decoder cannot start (") + mpg123_plain_strerror(error) + ")";
    }
    descriptor_ = descriptor;
    // Quiet: a broken file is told in the error box, never on the terminal.
    // A tag at the start is stepped over unread, however large its picture.
    // The only output format allowed is the device's, so mono and other
    // rates are converted while decoding.
    mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    mpg123_format_none(decoder_);
    mpg123_format(decoder_, kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    Start();
    if (pendingCount_ == 0) {
        return "not an MP3 sound";
    }
    return {};
}

void Mp3Stream::Rewind() {
    // Nothing played since the first frame was decoded: the stream is at
    // its beginning already, and the file need not be read again.
    if (!played_) {
        return;
    }
    Start();
}

void Mp3Stream::Start() {
    played_ = false;
    mpg123_close(decoder_);
    pending_ = nullptr;
    pendingCount_ = 0;
    atEnd_ =
        lseek(descriptor_, 0, SEEK_SET) != 0 || mpg123_open_fd(decoder_, descriptor_) != MPG123_OK;
    if (!atEnd_) {
        DecodeNextFrame();
    }
    ended_.store(atEnd_, std::memory_order_release);
}

bool Mp3Stream::DecodeNextFrame() {
    while (!atEnd_) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t audioBytes = 0;
        const int result = mpg123_decode_frame(decoder_, &frame, &audio, &audioBytes);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            // The end of the file, or frames so broken that nothing more can
            // be found: what was decoded until then is the sound.
            atEnd_ = true;
        } else if (audioBytes > 0) {
            pending_ = reinterpret_cast<const std::int16_t*>(audio);
            pendingCount_ = audioBytes / sizeof(std::int16_t);
            return true;
        }
    }
    return false;
}

void Mp3Stream::Fill(std::int16_t* out, std::size_t count) {
    played_ = true;
    while (count > 0 && (pendingCount_ > 0 || DecodeNextFrame())) {
        const std::size_t taken = std::min(count, pendingCount_);
        std::copy_n(pending_, taken, out);
        pending_ += taken;
        pendingCount_ -= taken;
        out += taken;
        count -= taken;
    }
    std::fill_n(out, count, std::int16_t{0});
    if (count > 0) {
        ended_.store(true, std::memory_order_release);
    }
}

} // namespace velitra::sound
