/*
 * Builds sounds by summing sine waves into a buffer of samples, then encodes the buffer as mono
 * MP3. The caller sizes the buffer first; each note is then mixed on top of what is there from a
 * start time in seconds, so notes may be added in any order. All of them write through add(),
 * which settles what happens past the end. The sum may exceed full scale on the way, so normalise
 * belongs after the last note and before encodeMp3, which clips.
 */
#include "synth.h"

#include <lame/lame.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// In a looping buffer of 1000 samples, index 1003 lands on 3; without looping it is dropped. The
// test for an empty buffer prevents a remainder by zero.
void add(Samples& s, std::size_t index, double value) {
    if (index < s.data.size())
        s.data[index] += static_cast<float>(value);
    else if (s.loops && !s.data.empty())
        s.data[index % s.data.size()] += static_cast<float>(value);
}

}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 57 gives 220.
double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void addBell(Samples& s, double start, double frequency, double gain, double decay) {
    struct Partial {
        double ratio, level, decayScale;
    };
    // The upper two ratios are not whole numbers, which gives the metallic colour, and higher
    // partials die away sooner, so the sound mellows as it rings.
    static const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {2.76, 0.25, 0.45}, {5.4, 0.12, 0.25}};
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    // After six decays the fundamental is down to about a quarter of a percent, so stopping there
    // is not heard as a cut.
    const std::size_t length = static_cast<std::size_t>(decay * 6 * kSampleRate);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const Partial& p : partials) {
            v += p.level * std::exp(-t / (decay * p.decayScale)) * std::sin(2 * M_PI * frequency * p.ratio * t);
        }
        add(s, first + i, gain * attack * v);
    }
}

void addTone(Samples& s, double start, double length, double frequency, double gain, double brightness) {
    // Short notes get a shorter attack, 30 percent of their length, so that they still reach full
    // level: a note of 0.26 seconds rises in 0.078.
    const double attack = std::min(0.25, length * 0.3), release = 0.35;
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    // The tone sounds for 0.35 seconds beyond length while it fades, overlapping whatever follows.
    const std::size_t count = static_cast<std::size_t>((length + release) * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = t < attack ? t / attack : 1.0;
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
        const double vibrato = 1.0 + 0.003 * std::sin(2 * M_PI * 5.0 * t);
        const double phase = 2 * M_PI * frequency * vibrato * t;
        // brightness scales only the second and third harmonics; at 0 a plain sine is left.
        const double v = std::sin(phase) + brightness * (0.4 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
        add(s, first + i, gain * env * v);
    }
}

void addPluck(Samples& s, double start, double frequency, double gain) {
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(1.2 * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A rise of 10 milliseconds avoids a click at the start. The length is fixed, whatever the
        // spacing of the notes.
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.35);
        const double phase = 2 * M_PI * frequency * t;
        add(s, first + i, gain * env * (std::sin(phase) + 0.25 * std::sin(3 * phase)));
    }
}

void normalise(Samples& s, double peak) {
    float loudest = 0;
    for (float v : s.data) loudest = std::max(loudest, std::abs(v));
    // Silence has no peak to scale and would divide by zero, so it is left as it is. Otherwise
    // quiet sounds are raised as well as loud ones lowered: a peak of 0.4 with a target of 0.8
    // doubles every sample.
    if (loudest <= 0) return;
    const float k = static_cast<float>(peak / loudest);
    for (float& v : s.data) v *= k;
}

std::string encodeMp3(const Samples& s, int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    std::string out;
    // Has to follow all the settings and precede encoding. Each failure path closes the encoder
    // and returns an empty string.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<short> pcm(s.data.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Clamped before the conversion, since a value outside the range of short would not
        // survive the cast.
        pcm[i] = static_cast<short>(std::lround(std::clamp(s.data[i], -1.0f, 1.0f) * 32767.0f));
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200, with some spare on top. The flush
    // below reuses the buffer, so the fixed part is needed even for very short sounds.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 + 4096);
    const int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                                     static_cast<int>(buffer.size()));
    // The bytes are copied out before the flush overwrites the buffer. If the flush fails, the
    // output is cleared so that the caller sees a failure and not a truncated file.
    if (n >= 0) {
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
        const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (tail >= 0)
            out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
        else
            out.clear();
    }
    lame_close(lame);
    return out;
}

}  // namespace assetgen
