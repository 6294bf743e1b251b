// The demo's sounds in "music_tracks": short tones as WAV files (8-bit and 16-bit,
// mono and stereo) for the interface, the tools, the objects, hits and each
// building, and a short music track as Ogg Vorbis, all synthesised here.
#include "tools/demodata/demodata.h"

#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

struct Note {
    double start;      // seconds
    double length;     // seconds
    double frequency;  // Hz
    double level;      // 0..1
    double pan;        // -1 left .. 1 right
};

// Mixes soft bell-like notes (a sine and its octave under a fast attack and an
// exponential decay) into interleaved 16-bit samples.
std::vector<int16_t> Render(const std::vector<Note>& notes, int channels, int rate, double seconds) {
    size_t frames = (size_t)(seconds * rate);
    std::vector<double> mix(frames * (size_t)channels, 0.0);
    for (const Note& n : notes) {
        size_t first = (size_t)(n.start * rate);
        size_t count = (size_t)(n.length * rate);
        for (size_t i = 0; i < count && first + i < frames; ++i) {
            double t = (double)i / rate;
            double envelope = std::min(1.0, t / 0.005) * std::exp(-4.0 * t / n.length);
            double v = n.level * envelope *
                       (0.8 * std::sin(2 * kPi * n.frequency * t) + 0.2 * std::sin(4 * kPi * n.frequency * t));
            if (channels == 1) {
                mix[first + i] += v;
            } else {
                mix[(first + i) * 2] += v * (1.0 - n.pan) * 0.5;
                mix[(first + i) * 2 + 1] += v * (1.0 + n.pan) * 0.5;
            }
        }
    }
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = (int16_t)std::lround(32767.0 * std::max(-1.0, std::min(1.0, mix[i])));
    return out;
}

std::string EightBit(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples)
        s.push_back((char)(uint8_t)((v >> 8) + 128));
    return s;
}

// A pentatonic tune over a slow bass, sixteen seconds long.
std::vector<Note> Tune() {
    const double scale[] = {220.0, 247.5, 275.0, 330.0, 366.7, 440.0, 495.0, 550.0};
    const int melody[] = {0, 2, 4, 5, 4, 2, 3, 1, 2, 4, 6, 7, 6, 4, 5, 3};
    std::vector<Note> notes;
    for (int bar = 0; bar < 4; ++bar) {
        notes.push_back({bar * 4.0, 4.0, scale[bar % 2 ? 3 : 0] / 2, 0.35, 0.0});
        for (int beat = 0; beat < 8; ++beat) {
            int step = melody[(bar * 8 + beat) % 16];
            notes.push_back({bar * 4.0 + beat * 0.5, 0.9, scale[step], 0.3, beat % 2 ? 0.4 : -0.4});
        }
    }
    return notes;
}

}  // namespace

bool Demo_WriteSounds(const DemoFolders& folders) {
    const std::string dir = "music_tracks/";
    struct Tone {
        const char* name;
        int channels, rate, bits;
        double seconds;
        std::vector<Note> notes;
    };
    const Tone tones[] = {
        // The two disasters: a falling drone and a low rumble that loops.
        {"d2.wav", 1, 22050, 16, 1.5, {{0.0, 1.5, 90, 0.6, 0}, {0.3, 1.2, 85, 0.5, 0}, {0.6, 0.9, 80, 0.4, 0}}},
        {"d9.wav", 1, 22050, 16, 2.0, {{0.0, 2.0, 41, 0.8, 0}, {0.5, 1.5, 55, 0.5, 0}, {1.0, 1.0, 46, 0.5, 0}}},
        {"open.wav", 1, 22050, 16, 0.3, {{0.0, 0.15, 660, 0.5, 0}, {0.1, 0.2, 880, 0.5, 0}}},
        {"close.wav", 1, 22050, 16, 0.3, {{0.0, 0.15, 880, 0.5, 0}, {0.1, 0.2, 660, 0.5, 0}}},
        {"build.wav", 1, 22050, 16, 0.6, {{0.0, 0.6, 110, 0.7, 0}, {0.05, 0.5, 990, 0.25, 0}}},
        {"rotate.wav", 1, 11025, 8, 0.1, {{0.0, 0.08, 1320, 0.5, 0}}},
        {"found.wav", 2, 22050, 16, 0.8,
         {{0.0, 0.5, 523.3, 0.4, -0.5}, {0.15, 0.5, 659.3, 0.4, 0.0}, {0.3, 0.5, 784.0, 0.4, 0.5}}},
        {"construction.wav", 1, 22050, 16, 1.2,
         {{0.0, 0.2, 180, 0.6, 0}, {0.4, 0.2, 200, 0.6, 0}, {0.8, 0.2, 180, 0.6, 0}}},
        // Tools and menus.
        {"terrain_up.wav", 1, 22050, 16, 0.4, {{0.0, 0.2, 330, 0.5, 0}, {0.12, 0.25, 440, 0.5, 0}}},
        {"terrain_down.wav", 1, 22050, 16, 0.4, {{0.0, 0.2, 440, 0.5, 0}, {0.12, 0.25, 330, 0.5, 0}}},
        {"hunting.wav", 1, 22050, 16, 0.5, {{0.0, 0.1, 250, 0.5, 0}, {0.2, 0.1, 250, 0.5, 0}}},
        {"min.wav", 1, 11025, 8, 0.1, {{0.0, 0.08, 990, 0.4, 0}}},
        // Objects: mono, as 3-D sounds must be.
        {"engine_hum.wav", 1, 22050, 16, 2.0, {{0.0, 2.0, 70, 0.6, 0}, {0.0, 2.0, 105, 0.3, 0}}},
        {"raider_hum.wav", 1, 22050, 16, 2.0, {{0.0, 2.0, 95, 0.6, 0}, {0.0, 2.0, 142, 0.3, 0}}},
        {"zap.wav", 1, 22050, 16, 0.3, {{0.0, 0.1, 1800, 0.5, 0}, {0.05, 0.2, 1200, 0.4, 0}}},
        {"launch.wav", 1, 22050, 16, 0.6, {{0.0, 0.6, 140, 0.6, 0}, {0.1, 0.4, 280, 0.3, 0}}},
        // The two disasters: a falling drone and a low rumble that loops.
        {"d2.wav", 1, 22050, 16, 1.5, {{0.0, 1.5, 90, 0.6, 0}, {0.3, 1.2, 85, 0.5, 0}, {0.6, 0.9, 80, 0.4, 0}}},
        {"d9.wav", 1, 22050, 16, 2.0, {{0.0, 2.0, 41, 0.8, 0}, {0.5, 1.5, 55, 0.5, 0}, {1.0, 1.0, 46, 0.5, 0}}},
    };
    for (const Tone& t : tones) {
        std::vector<int16_t> samples = Render(t.notes, t.channels, t.rate, t.seconds);
        std::string data = t.bits == 8 ? EightBit(samples) : KorSound_Bytes(samples);
        if (!Demo_WriteFile(folders.game, dir + t.name,
                            KorWav_File((uint16_t)t.channels, (uint32_t)t.rate, (uint16_t)t.bits, data)))
            return false;
    }
    // Hits and demolitions: five low thuds of different pitch.
    for (int k = 0; k < 5; ++k) {
        std::vector<Note> thud = {{0.0, 0.5, 60.0 + 12.0 * k, 0.8, 0}, {0.02, 0.3, 180.0 + 40.0 * k, 0.3, 0}};
        std::string data = KorSound_Bytes(Render(thud, 1, 22050, 0.6));
        if (!Demo_WriteFile(folders.game, dir + "destroy_" + std::to_string(k) + ".wav",
                            KorWav_File(1, 22050, 16, data)))
            return false;
    }
    // Each building's own sound, named after its model: a short chord of its own.
    const char* models[] = {"tube_straight", "tube_junction", "relay_mast",    "power_plant",
                            "water_filter",  "oxygen_plant",  "habitat_dome",  "gold_mine",
                            "research_lab",  "defence_tower", "kelp_garden"};
    for (int i = 0; i < (int)(sizeof(models) / sizeof(models[0])); ++i) {
        double root = 196.0 * std::pow(2.0, i / 12.0);
        std::vector<Note> chord = {{0.0, 0.8, root, 0.4, 0}, {0.05, 0.75, root * 1.25, 0.3, 0},
                                   {0.1, 0.7, root * 1.5, 0.3, 0}};
        std::string data = KorSound_Bytes(Render(chord, 1, 22050, 0.9));
        if (!Demo_WriteFile(folders.game, dir + models[i] + ".wav", KorWav_File(1, 22050, 16, data)))
            return false;
    }
    // Builds without the Vorbis encoder (the Windows ones) write no music track.
    if (!KorOgg_Available())
        return true;
    std::string track = KorOgg_Encode(Render(Tune(), 2, 22050, 16.0), 2, 22050, 0.3f);
    // The intro's sound (the game asks for "Intro.avi"): three seconds of a chord
    // built up note by note.
    const std::vector<Note> chord = {{0.0, 3.0, 220.0, 0.3, -0.3}, {0.5, 2.5, 277.2, 0.3, 0.3},
                                     {1.0, 2.0, 330.0, 0.3, 0.0}};
    std::string intro = KorOgg_Encode(Render(chord, 2, 22050, 3.0), 2, 22050, 0.3f);
    return !track.empty() && !intro.empty() && Demo_WriteFile(folders.game, dir + "track_1.ogg", track) &&
           Demo_WriteFile(folders.game, dir + "Intro.ogg", intro);
}
