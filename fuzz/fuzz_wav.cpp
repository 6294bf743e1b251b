// A RIFF WAVE sound file opened, read to its end, rewound and read again.
#include "fuzz/fuzz_files.h"
#include "platform/sound/wave_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Fuzz_WriteFile("fuzz.wav", data, size)) {
        return 0;
    }
    CWaveFile w;
    CWaveFile_ctor(&w);
    if (CWaveFile_Open(&w, "fuzz.wav", nullptr, WAVEFILE_READ) == S_OK) {
        BYTE buffer[4096];
        for (int pass = 0; pass < 2; ++pass) {
            DWORD read = 0;
            // The data chunk's size bounds the loop; a file shorter than it says fails.
            for (int i = 0; i < 4096 && CWaveFile_Read(&w, buffer, sizeof buffer, &read) == S_OK && read; ++i) {
            }
            if (CWaveFile_ResetFile(&w) != S_OK) {
                break;
            }
        }
    }
    CWaveFile_dtor(&w);
    return 0;
}
