// An Ogg Vorbis sound a mod puts in the place of a WAV file, decoded whole in memory.
#include <climits>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/sound/wave_ogg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT_MAX) {
        return 0;
    }
    WaveOggPcm pcm{};
    // A small limit keeps a long valid stream from taking the run's time.
    if (WaveOgg_Decode(data, (int)size, 4u << 20, &pcm)) {
        if (!pcm.pSamples || pcm.nBytes == 0 || pcm.nBytes > (4u << 20)) {
            abort();
        }
        Fuzz_Use(uint16_t(pcm.pSamples[pcm.nBytes / 2 - 1]));
        free(pcm.pSamples);
    }
    return 0;
}
