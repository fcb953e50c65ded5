// The four sounds: a looping piece of music, the button click, and the two chimes.
#include <algorithm>
#include <cmath>
#include "pack.h"
#include "rng.h"
#include "synth.h"

namespace assetgen {

namespace {

// The root also identifies the chord: music() takes a root of 40 to mean E and raises G to G# over
// it.
struct Chord {
    int root;      // MIDI note of the bass
    int tones[3];  // MIDI notes of the pad, close voiced
};

// A minor, moody but warm: Am F C G | Am F Dm E, played twice with a fresh melody each time.
const Chord kProgression[] = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {50, {57, 62, 65}}, {40, {56, 59, 64}},
};
// The scale the melody walks on; G# only over E.
const int kScale[] = {69, 71, 72, 74, 76, 77, 79, 81, 83, 84};

// Tries each chord tone one and two octaves up and keeps the closest to the previous note, so the
// melody moves in small leaps. On a tie the first found wins: from 79 over F, both 81 and 77 are 2
// away, and 81 is met first.
int nearestChordTone(const Chord& c, int previous) {
    int best = c.tones[0] + 12;
    for (int t : c.tones)
        for (int octave : {12, 24})
            if (std::abs(t + octave - previous) < std::abs(best - previous)) best = t + octave;
    return std::clamp(best, 67, 86);
}

int scaleStep(int note, int steps, bool overDominant) {
    int index = 0;
    // Snaps to the scale first, because the previous note may lie outside it. A G# of 80 is
    // equally near 79 and 81, and the strict comparison keeps the lower.
    for (int i = 0; i < 10; ++i)
        if (std::abs(kScale[i] - note) < std::abs(kScale[index] - note)) index = i;
    // Steps beyond either end stop at the last note. From 76, two steps up lead to 79, or to 80
    // over E.
    index = std::clamp(index + steps, 0, 9);
    const int result = kScale[index];
    return (overDominant && result % 12 == 7) ? result + 1 : result;  // G -> G#
}

Samples music() {
    const double beat = 60.0 / 104.0, bar = 4 * beat;
    const int bars = 16;
    Samples s;
    // Makes add() wrap tails that run past the end back to the beginning, so the last bar's
    // ringing carries over the loop point.
    s.loops = true;
    // Sixteen bars of about 2.31 seconds, 36.9 in all. The length must be set before any note is
    // added, as the notes never enlarge the buffer.
    s.data.assign(static_cast<std::size_t>(bars * bar * kSampleRate), 0.0f);
    // A fixed seed gives the same melody on every run.
    Rng rng(2024, 5, 1);
    static const std::vector<std::vector<double>> rhythms = {{1, 1, 1, 1},  {2, 1, 1},        {1, 1, 2},
                                                             {1.5, 0.5, 2}, {1, 0.5, 0.5, 2}, {3, 1}};
    int note = 76;
    for (int b = 0; b < bars; ++b) {
        const Chord& c = kProgression[b % 8];
        const double t0 = b * bar;
        const bool dominant = c.root == 40;
        for (int t : c.tones) addTone(s, t0, bar * 0.96, noteFrequency(t), 0.05, 0.2);
        addPluck(s, t0, noteFrequency(c.root), 0.22);
        addPluck(s, t0 + 2 * beat, noteFrequency(c.root + (b % 2 ? 7 : 12)), 0.16);
        for (int e = 0; e < 8; ++e) {  // a soft arpeggio in eighths
            // The indexes run 0 2 1 0, 0 2 1 0: adding e / 4 restarts the figure at the half bar,
            // where it would otherwise go on with 2 1 0 2.
            const int tone = c.tones[(e * 2 + e / 4) % 3] + 12;
            addBell(s, t0 + e * beat / 2, noteFrequency(tone), e % 2 ? 0.025 : 0.04, 0.18);
        }
        const bool last = b == bars - 1, cadence = b % 8 == 7;
        // Every rhythm adds up to four beats, which keeps the melody within its bar; a new one
        // must do the same.
        const auto& rhythm = last ? rhythms[5]
                                  : rhythms[static_cast<std::size_t>(rng.below(static_cast<int>(rhythms.size())))];
        double at = 0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            // Beats 0 and 2 land on a chord tone, while the others walk up to two scale steps
            // either way. note lives on across bars, so each bar starts from where the last one
            // ended.
            const bool strong = std::fmod(at, 2.0) < 1e-9;
            note = strong ? nearestChordTone(c, note) : scaleStep(note, rng.below(5) - 2, dominant);
            // The piece closes on A. The last bar is a cadence bar as well, hence the !last in the
            // next test.
            if (last && i == rhythm.size() - 1) note = 69;
            if (cadence && i == rhythm.size() - 1 && !last) note = 80;  // G#, leading back to A
            addTone(s, t0 + at * beat, rhythm[i] * beat * 0.9, noteFrequency(note), 0.11, 0.6);
            addBell(s, t0 + at * beat, noteFrequency(note), 0.03, 0.3);
            at += rhythm[i];
        }
    }
    normalise(s, 0.8);
    return s;
}

Samples click() {
    Samples s;
    s.data.assign(static_cast<std::size_t>(0.09 * kSampleRate), 0.0f);
    Rng rng(1, 2, 3);
    double phase = 0;
    for (std::size_t i = 0; i < s.data.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch falls from 1600 Hz to about 790 over the click, so phase is summed sample by
        // sample; multiplying the current frequency by t would give a different sweep.
        phase += 2 * M_PI * (1600 - 9000 * t) / kSampleRate;
        const double tick = std::exp(-t / 0.012) * std::sin(phase);
        const double noise = std::exp(-t / 0.004) * rng.uniform(-1, 1);
        s.data[i] = static_cast<float>(0.7 * tick + 0.3 * noise);
    }
    normalise(s, 0.7);
    return s;
}

Samples chime(const std::vector<int>& notes, double spacing, double decay) {
    Samples s;
    // Room for every note's spacing plus five decays. For two notes at 0.09 and 0.22 that is 1.28
    // seconds, when the second bell's fundamental is below one percent.
    s.data.assign(static_cast<std::size_t>((spacing * static_cast<double>(notes.size()) + decay * 5) * kSampleRate),
                  0.0f);
    for (std::size_t i = 0; i < notes.size(); ++i)
        addBell(s, spacing * static_cast<double>(i), noteFrequency(notes[i]), 0.5, decay);
    normalise(s, 0.75);
    return s;
}

void writeSound(PackWriter& out, const std::string& name, const Samples& s, int kbps) {
    const std::string mp3 = encodeMp3(s, kbps);
    // encodeMp3 reports failure as an empty string, so the pack gets an error naming the sound
    // rather than an empty entry.
    if (mp3.empty())
        out.fail("cannot encode " + name);
    else
        out.bytes(name, "sound", mp3);
}

}  // namespace

// Nothing is synthesised here; the work happens when a job's function is called. The three short
// effects share one job.
void addSoundJobs(std::vector<Job>& jobs) {
    jobs.push_back({"music", [](PackWriter& out) { writeSound(out, "bg_new.mp3", music(), 64); }});
    jobs.push_back({"effects", [](PackWriter& out) {
                        writeSound(out, "click_btn.mp3", click(), 64);
                        writeSound(out, "sound 143.mp3", chime({88, 95}, 0.09, 0.22), 64);   // E6 then B6: a find
                        writeSound(out, "object.mp3", chime({84, 88, 91}, 0.06, 0.16), 64);  // C E G: a choice
                    }});
}

}  // namespace assetgen
