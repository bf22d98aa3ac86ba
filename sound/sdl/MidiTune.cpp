// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "MidiTune.h"

#include "DeviceFormat.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velitra::sound {
namespace {

// A chunk of a standard MIDI file: a four-letter tag, a 32-bit length, and
// that many bytes. The file is a header chunk ("MThd") followed by as many
// track chunks ("MTrk") as the header announces; other chunks are skipped.
constexpr std::uint64_t kChunkHead = 8;
constexpr std::uint64_t kHeaderLength = 6;
// Events are sent in steps of this many frames, the synthesizer's own
// block: a note starts within 1.5 ms of its time.
constexpr int kStepFrames = 64;
// At most this many events are sent in one step; a file with more at one
// moment plays them in the steps that follow, so that no file, however
// dense, holds the audio thread.
constexpr int kMostEventsPerStep = 64;
// The tempo of a file that sets none: 120 quarter notes a minute.
constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;

// Reads `count` bytes at `offset`; false when the file holds fewer.
bool ReadAt(int descriptor, std::uint64_t offset, unsigned char* out, std::size_t count) {
    while (count > 0) {
        const ssize_t got = pread(descriptor, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        out += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// Reads the chunk heads one after another through a large window, so that
// a file of many small tracks takes few reads.
class ChunkWalk {
  public:
    explicit ChunkWalk(int descriptor) : descriptor_(descriptor), window_(64 * 1024) {}

    bool Head(std::uint64_t offset, unsigned char (&head)[kChunkHead]) {
        if (offset < start_ || offset + kChunkHead > start_ + length_) {
            start_ = offset;
            length_ = 0;
            const ssize_t got =
                pread(descriptor_, window_.data(), window_.size(), static_cast<off_t>(offset));
            if (got < 0) {
                return false;
            }
            length_ = static_cast<std::uint64_t>(got);
            if (length_ < kChunkHead) {
                return false;
            }
        }
        std::copy_n(window_.begin() + static_cast<long>(offset - start_), kChunkHead, head);
        return true;
    }

  private:
    int descriptor_;
    std::vector<unsigned char> window_;
    std::uint64_t start_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace

std::string MidiTune::Open(int descriptor) {
    descriptor_ = descriptor;
    struct stat status {};
    unsigned char header[kChunkHead + kHeaderLength];
    if (fstat(descriptor, &status) != 0 || !ReadAt(descriptor, 0, header, sizeof(header)) ||
        !std::equal(header, header + 4, "MThd")) {
        return "not a MIDI sound";
    }
    const auto fileBytes = static_cast<std::uint64_t>(status.st_size);
    std::uint32_t tracksLeft = BigEndian(header + kChunkHead + 2, 2);
    if (tracksLeft == 0) {
        return "the MIDI sound holds no tune";
    }
    const std::uint32_t division = BigEndian(header + kChunkHead + 4, 2);
    if ((division & 0x8000) == 0) {
        ticksPerQuarter_ = std::max<std::uint32_t>(division, 1);
        startFramesPerTick_ = kDefaultMicrosecondsPerQuarter / 1e6 * kSampleRate / ticksPerQuarter_;
    } else {
        // SMPTE time: frames a second (a negative byte) times ticks a frame.
        const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerSecond = std::max(framesPerSecond * static_cast<int>(division & 0xFF), 1);
        startFramesPerTick_ = static_cast<double>(kSampleRate) / ticksPerSecond;
    }

    tracks_.clear();
    tracks_.reserve(tracksLeft);
    ChunkWalk walk(descriptor);
    std::uint64_t offset = kChunkHead + BigEndian(header + 4, 4);
    while (tracksLeft > 0) {
        unsigned char head[kChunkHead];
        if (offset > fileBytes || fileBytes - offset < kChunkHead || !walk.Head(offset, head)) {
            return "the MIDI sound is incomplete";
        }
        const std::uint64_t length = BigEndian(head + 4, 4);
        if (fileBytes - offset - kChunkHead < length) {
            return "the MIDI sound is incomplete";
        }
        if (std::equal(head, head + 4, "MTrk")) {
            Track& track = tracks_.emplace_back();
            track.start = offset + kChunkHead;
            track.end = track.start + length;
            --tracksLeft;
        }
        offset += kChunkHead + length;
    }
    due_.reserve(tracks_.size());
    Rewind();
    return {};
}

void MidiTune::Rewind() {
    framesPerTick_ = startFramesPerTick_;
    tempoTick_ = 0;
    tempoFrame_ = 0;
    frame_ = 0;
    due_.clear();
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& track = tracks_[i];
        track.position = track.start;
        track.tick = 0;
        track.tickKnown = false;
        track.runningStatus = 0;
        track.windowLength = 0;
        PushDue(i);
    }
    ended_.store(due_.empty(), std::memory_order_release);
}

bool MidiTune::ReadByte(Track& track, std::uint8_t& byte) {
    if (track.position >= track.end) {
        return false;
    }
    if (track.position < track.windowStart ||
        track.position >= track.windowStart + track.windowLength) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(track.window.size(), track.end - track.position));
        const ssize_t got =
            pread(descriptor_, track.window.data(), wanted, static_cast<off_t>(track.position));
        if (got <= 0) {
            // The file shrank or cannot be read any more: the track ends.
            return false;
        }
        track.windowStart = track.position;
        track.windowLength = static_cast<std::size_t>(got);
    }
    byte = track.window[track.position - track.windowStart];
    ++track.position;
    return true;
}

// A variable-length number: seven bits a byte, the high bit set on all but
// the last; at most four bytes.
bool MidiTune::ReadNumber(Track& track, std::uint32_t& number) {
    number = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t byte = 0;
        if (!ReadByte(track, byte)) {
            return false;
        }
        number = number << 7 | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return true;
}

bool MidiTune::Skip(Track& track, std::uint32_t bytes) {
    if (track.end - track.position < bytes) {
        return false;
    }
    track.position += bytes;
    return true;
}

bool MidiTune::ReadTick(Track& track) {
    std::uint32_t delta = 0;
    if (!ReadNumber(track, delta)) {
        return false;
    }
    track.tick += delta;
    track.tickKnown = true;
    return true;
}

void MidiTune::SetTempo(std::uint32_t microsecondsPerQuarter, std::uint64_t tick) {
    if (ticksPerQuarter_ == 0) {
        return; // SMPTE time has no tempo
    }
    tempoFrame_ = FrameOf(tick);
    tempoTick_ = tick;
    framesPerTick_ =
        std::max<std::uint32_t>(microsecondsPerQuarter, 1) / 1e6 * kSampleRate / ticksPerQuarter_;
}

double MidiTune::FrameOf(std::uint64_t tick) const {
    return tempoFrame_ + static_cast<double>(tick - tempoTick_) * framesPerTick_;
}

bool MidiTune::SendEvent(fluid_synth_t* synth, Track& track) {
    std::uint8_t byte = 0;
    if (!ReadByte(track, byte)) {
        return false;
    }
    std::uint8_t status = byte;
    std::uint8_t data[2] = {0, 0};
    int dataRead = 0;
    if (byte < 0x80) {
        // Running status: the event repeats the previous one's status.
        if (track.runningStatus == 0) {
            return false;
        }
        status = track.runningStatus;
        data[dataRead++] = byte;
    }
    if (status == 0xFF) {
        std::uint8_t type = 0;
        std::uint32_t length = 0;
        if (!ReadByte(track, type) || !ReadNumber(track, length) || type == 0x2F) {
            return false; // end of track
        }
        std::uint8_t tempo[3] = {0, 0, 0};
        if (type == 0x51 && length == 3) {
            for (std::uint8_t& tempoByte : tempo) {
                if (!ReadByte(track, tempoByte)) {
                    return false;
                }
            }
            SetTempo(BigEndian(tempo, 3), track.tick);
            return true;
        }
        return Skip(track, length);
    }
    if (status == 0xF0 || status == 0xF7) {
        // System exclusive messages are not needed for General MIDI tunes.
        std::uint32_t length = 0;
        track.runningStatus = 0;
        return ReadNumber(track, length) && Skip(track, length);
    }
    if (status > 0xF0) {
        return false; // no other system message belongs in a file
    }
    track.runningStatus = status;
    const int kind = status & 0xF0;
    const int channel = status & 0x0F;
    const int dataCount = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
    for (; dataRead < dataCount; ++dataRead) {
        if (!ReadByte(track, data[dataRead])) {
            return false;
        }
    }
    const int first = data[0] & 0x7F;
    const int second = data[1] & 0x7F;
    switch (kind) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, first);
        break;
    case 0x90:
        if (second == 0) {
            fluid_synth_noteoff(synth, channel, first);
        } else {
            fluid_synth_noteon(synth, channel, first, second);
        }
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, first, second);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, first, second);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, first);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, first);
        break;
    default: // 0xE0
        fluid_synth_pitch_bend(synth, channel, second << 7 | first);
        break;
    }
    return true;
}

// The order of the heap of due tracks: the track whose next event comes
// later counts as less, so that the earliest is on top; of two at the same
// tick, the earlier track goes first.
auto MidiTune::DueOrder() const {
    return [this](std::size_t a, std::size_t b) {
        return tracks_[a].tick != tracks_[b].tick ? tracks_[a].tick > tracks_[b].tick : a > b;
    };
}

void MidiTune::PushDue(std::size_t track) {
    due_.push_back(track);
    std::push_heap(due_.begin(), due_.end(), DueOrder());
}

std::size_t MidiTune::PopDue() {
    std::pop_heap(due_.begin(), due_.end(), DueOrder());
    const std::size_t track = due_.back();
    due_.pop_back();
    return track;
}

void MidiTune::Render(fluid_synth_t* synth, int frames, std::int16_t* out) {
    while (frames > 0) {
        const int step = std::min(frames, kStepFrames);
        const double stepEnd = static_cast<double>(frame_ + static_cast<std::uint64_t>(step));
        for (int sent = 0; sent < kMostEventsPerStep && !due_.empty(); ++sent) {
            Track& next = tracks_[due_.front()];
            if (next.tickKnown && FrameOf(next.tick) >= stepEnd) {
                break;
            }
            const std::size_t index = PopDue();
            // A track's first delta time is read when its turn first comes,
            // so that a file of many tracks is not read all at once.
            const bool live =
                next.tickKnown ? SendEvent(synth, next) && ReadTick(next) : ReadTick(next);
            if (live) {
                PushDue(index);
            }
        }
        fluid_synth_write_s16(synth, step, out, 0, kOutputChannels, out, 1, kOutputChannels);
        frame_ += static_cast<std::uint64_t>(step);
        out += step * kOutputChannels;
        frames -= step;
    }
    if (due_.empty()) {
        ended_.store(true, std::memory_order_release);
    }
}

} // namespace velitra::sound
