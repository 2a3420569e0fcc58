// Writes the sound cues "Kronel-<n>.wav" into the given folder: short tones, each cue with a
// pitch pattern of its own, so that the operator and the station users tell them apart by ear.

#include "littleendian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using assets::put16;
using assets::put32;

constexpr int kRate = 22050;

struct Note
{
    double hertz; // 0 is a rest
    int ms;
};

struct Cue
{
    int number;
    std::vector<Note> notes;
};

constexpr double E4 = 329.63, G4 = 392.00, A4 = 440.00, C5 = 523.25, D5 = 587.33, E5 = 659.26,
                 G5 = 783.99, A5 = 880.00, C6 = 1046.50, E6 = 1318.51;

// Rising patterns for a start or a find, falling ones for an end, repeats for warnings.
const std::vector<Cue> kCues = {
    { 1, { { C5, 90 }, { G5, 140 } } }, // station unlocked
    { 2, { { G5, 90 }, { C5, 140 } } }, // station locked
    { 3, { { A4, 80 }, { 0, 40 }, { A4, 80 }, { 0, 40 }, { E4, 160 } } }, // connection lost, power
    { 4, { { C6, 100 }, { 0, 50 }, { C6, 100 }, { 0, 50 }, { C6, 100 } } }, // countdown ended
    { 5, { { E5, 120 }, { 0, 60 }, { E5, 120 } } }, // four minutes left
    { 6,
      { { A5, 70 },
        { 0, 40 },
        { A5, 70 },
        { 0, 40 },
        { A5, 70 },
        { 0, 40 },
        { A5, 70 } } }, // last minute
    { 7, { { E6, 110 }, { C6, 110 }, { E6, 110 }, { C6, 110 } } }, // network alarm
    { 8, { { G5, 50 }, { 0, 20 }, { C6, 60 } } }, // card photo taken
    { 9, { { C5, 80 }, { E5, 80 }, { G5, 140 } } }, // card found
    { 10, { { A5, 110 } } }, // keypad key
    { 11, { { G4, 100 }, { C5, 100 }, { E5, 100 }, { G5, 200 } } }, // shift started, message
    { 12, { { G5, 100 }, { E5, 100 }, { C5, 100 }, { G4, 200 } } }, // shift ended
    { 13, { { E5, 80 }, { D5, 80 }, { C5, 160 } } }, // card points reset
    { 14, { { E5, 60 }, { A5, 80 } } }, // menu action
    { 15, { { C5, 100 }, { E5, 100 }, { G5, 100 }, { C6, 250 } } }, // start-up
};

std::vector<std::int16_t> render(const std::vector<Note> &notes)
{
    // Each note rises and falls over a few milliseconds: a tone that starts or stops at full
    // height clicks.
    constexpr int kFade = kRate * 6 / 1000;
    std::vector<std::int16_t> samples;
    for (const Note &note : notes) {
        const int count = kRate * note.ms / 1000;
        for (int i = 0; i < count; ++i) {
            double value = 0.0;
            if (note.hertz > 0) {
                const double phase = 2.0 * std::numbers::pi * note.hertz * i / kRate;
                value = std::sin(phase) + 0.2 * std::sin(2.0 * phase);
                const int edge = std::min(i, count - 1 - i);
                if (edge < kFade)
                    value *= 0.5 - 0.5 * std::cos(std::numbers::pi * edge / kFade);
            }
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 0.3 * 32767)));
        }
    }
    return samples;
}

std::string wave(const std::vector<std::int16_t> &samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataSize);
    for (const std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: tonegen <folder>\n", stderr);
        return 2;
    }
    for (const Cue &cue : kCues) {
        const std::string path
            = std::string(argv[1]) + "/Kronel-" + std::to_string(cue.number) + ".wav";
        const std::string bytes = wave(render(cue.notes));
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "tonegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
