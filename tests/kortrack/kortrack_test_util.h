// Shared helpers of the converter's tests: running programs, making WMA fixtures with
// the FFmpeg command line, and reading back what the converter wrote.
#pragma once

#include "kortrack.h"

#include <cstdint>
#include <string>
#include <vector>

// Wide text from ASCII or UTF-8.
KortrackString Kt_Wide(const std::string& text);

// Runs a program (looked up on PATH when it has no "/") with its standard output
// written to outFile and its errors discarded; its exit code, -1 when it did not exit.
int Kt_Run(const std::vector<std::string>& argv, const std::string& outFile);

// Writes a WMA file (FFmpeg's wmav2 encoder) of a tone: 440 Hz on the first channel,
// 660 Hz on the second; with bNoise, pink noise under it, as recorded music has.
// False when the FFmpeg command line fails.
bool Kt_MakeToneWma(const std::string& path, int channels, int rate, double seconds, bool bNoise = false);
// The 16-bit interleaved PCM that FFmpeg decodes from a file; empty on failure.
std::vector<int16_t> Kt_DecodeWithFfmpeg(const std::string& path);

// What an Ogg Vorbis file holds, read back with libvorbisfile.
struct KtOggInfo {
    bool bOpened = false;
    int nChannels = 0;
    long nRate = 0;
    int64_t nFrames = 0;
    int nLongBlock = 0;         // frames in a long Vorbis block
    long nSerial = 0;
    std::string vendor;
    std::vector<std::string> comments;
    std::vector<float> pcm;     // interleaved, -1..1
};
KtOggInfo Kt_ReadOgg(const std::string& path);

// Signal-to-noise ratio in dB of test against ref (ref as 16-bit values, test as
// -1..1 floats), over the frames both have.
double Kt_SnrDb(const std::vector<int16_t>& ref, const std::vector<float>& test);
