// Program runs, FFmpeg fixtures and Ogg read-back for the converter's tests.
#include "kortrack_test_util.h"

#include "compat/mf/mf_posix.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

// Gives the converter's tests their child processes, their WMA input and a way to inspect finished
// Ogg files. Kt_MakeToneWma and Kt_DecodeWithFfmpeg build ffmpeg argument lists and pass them to
// Kt_Run, whose exit code decides between success and failure. Kt_ReadOgg works inside the process
// with libvorbisfile, and its float samples can go straight into Kt_SnrDb to be set against 16-bit
// ones. environ is declared by hand, as POSIX asks, and hands the tests' environment on to the
// child.
extern char** environ;

KortrackString Kt_Wide(const std::string& text) {
    std::u16string wide;
    MfText_FromUtf8(text.c_str(), &wide);
    return wide;
}

int Kt_Run(const std::vector<std::string>& argv, const std::string& outFile) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // The pointers borrow the strings of argv, which outlive the spawn; the const_cast only
        // meets the old signature. argv must hold at least the program's name, since args[0] is
        // what gets looked up.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take place in the child, so the test's own streams are untouched.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns its error number directly and does not report through errno.
    int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        return -1;
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1, like one that could not be
    // started.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool Kt_MakeToneWma(const std::string& path, int channels, int rate, double seconds, bool bNoise) {
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    std::string mixes;  // a tone and its noise mixed, per channel
    std::string joined;
    int inputs = 0;
    for (int c = 0; c < channels; ++c) {
        char source[160];
        snprintf(source, sizeof(source), "sine=frequency=%d:sample_rate=%d", 440 + 220 * c, rate);
        argv.insert(argv.end(), {"-f", "lavfi", "-i", source});
        // Input numbers follow the order of the -i options. With noise, two channels use inputs 0
        // to 3 and give "[0:a][1:a]amix=inputs=2[m0];[2:a][3:a]amix=inputs=2[m1];" followed by
        // "[m0][m1]join=inputs=2".
        std::string label = "[" + std::to_string(inputs++) + ":a]";
        if (bNoise) {
            // A fixed seed makes the noise repeatable, and a different one per channel keeps the
            // channels from sharing the same noise.
            snprintf(source, sizeof(source), "anoisesrc=colour=pink:amplitude=0.2:seed=%d:sample_rate=%d", c + 1,
                     rate);
            argv.insert(argv.end(), {"-f", "lavfi", "-i", source});
            std::string mixed = "[m" + std::to_string(c) + "]";
            mixes += label + "[" + std::to_string(inputs++) + ":a]amix=inputs=2" + mixed + ";";
            label = mixed;
        }
        joined += label;
    }
    std::string graph = mixes + joined + (channels == 1 ? "anull" : "join=inputs=" + std::to_string(channels));
    char length[32];
    snprintf(length, sizeof(length), "%g", seconds);
    // The tone and noise sources run without end, so -t is what makes ffmpeg finish.
    argv.insert(argv.end(), {"-filter_complex", graph, "-t", length, "-c:a", "wmav2", path});
    return Kt_Run(argv, "/dev/null") == 0;
}

std::vector<int16_t> Kt_DecodeWithFfmpeg(const std::string& path) {
    std::string raw = path + ".s16";
    std::vector<int16_t> pcm;
    if (Kt_Run({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", path, "-f", "s16le",
                "-c:a", "pcm_s16le", raw},
               "/dev/null") != 0) {
        return pcm;
    }
    std::ifstream in(raw, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pcm.resize(bytes.size() / 2);
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Going through uint8_t keeps a signed char from spreading its sign over the upper byte:
        // 0x34 0x12 becomes 0x1234. Halving the size above drops an odd last byte.
        pcm[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    unlink(raw.c_str());
    return pcm;
}

KtOggInfo Kt_ReadOgg(const std::string& path) {
    KtOggInfo info;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        return info;
    }
    info.bOpened = true;
    vorbis_info* vi = ov_info(&vf, -1);
    info.nChannels = vi->channels;
    info.nRate = vi->rate;
    info.nFrames = ov_pcm_total(&vf, -1);
    info.nLongBlock = vorbis_info_blocksize(vi, 1);
    info.nSerial = ov_serialnumber(&vf, -1);
    vorbis_comment* vc = ov_comment(&vf, -1);
    info.vendor = vc->vendor != nullptr ? vc->vendor : "";
    for (int i = 0; i < vc->comments; ++i) {
        // Built from the stored length, because Vorbis comments are counted and need not end at
        // the first null byte.
        info.comments.emplace_back(vc->user_comments[i], static_cast<size_t>(vc->comment_lengths[i]));
    }
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        // The planes belong to libvorbisfile and hold good until the next call, so they are copied
        // at once. Zero is the end and a negative value an error; both stop the loop, so pcm can
        // hold less than nFrames promises.
        long frames = ov_read_float(&vf, &planes, 4096, &section);
        if (frames <= 0) {
            break;
        }
        for (long f = 0; f < frames; ++f) {
            for (int c = 0; c < info.nChannels; ++c) {
                info.pcm.push_back(planes[c][f]);
            }
        }
    }
    ov_clear(&vf);
    return info;
}

double Kt_SnrDb(const std::vector<int16_t>& ref, const std::vector<float>& test) {
    size_t n = ref.size() < test.size() ? ref.size() : test.size();
    double signal = 0.0;
    double noise = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // Dividing by 32768 brings the 16-bit range to -1..1, the scale of test.
        double r = ref[i] / 32768.0;
        double d = r - test[i];
        signal += r * r;
        noise += d * d;
    }
    // Avoids a division by zero for equal samples. No common samples also give 200, so a caller
    // has to check the lengths itself.
    if (noise == 0.0) {
        return 200.0;
    }
    return 10.0 * std::log10(signal / noise);
}
