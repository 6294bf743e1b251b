// The scripted source reader of the converter's tests.
#include "fake_source_reader.h"

#include "compat/mf/mf_sample.h"

#include <cmath>

namespace {

// Builds scripted reads of 16-bit PCM and plays them back through a Media Foundation source
// reader. The builders append interleaved samples to a FakeRead, low byte first, so 0x1234 is
// stored as 0x34, 0x12. FakeSourceReader then hands out one scripted read per ReadSample call, in
// order, and reports the end of the stream after the last.
void FakeRead_Push(FakeRead* read, int16_t value) {
    read->data.push_back(static_cast<BYTE>(value & 0xFF));
    read->data.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

}  // namespace

FakeRead FakeRead_Tone(UINT32 channels, UINT32 rate, uint32_t frames, uint32_t extra) {
    FakeRead read;
    read.bSample = true;
    for (uint32_t f = 0; f < frames; ++f) {
        for (UINT32 c = 0; c < channels; ++c) {
            double t = static_cast<double>(f) / rate;
            // Channel 0 sounds at 440 Hz and channel 1 at 550 Hz, so swapped channels can be told
            // apart. The peak of 8000 fits well within 16 bits.
            FakeRead_Push(&read, static_cast<int16_t>(std::lrint(8000.0 * std::sin(2.0 * M_PI * (440.0 + 110.0 * c) * t))));
        }
    }
    read.data.insert(read.data.end(), extra, 0x7F);
    return read;
}

FakeRead FakeRead_Flags(DWORD flags, HRESULT hr) {
    FakeRead read;
    read.flags = flags;
    read.hr = hr;
    return read;
}

FakeReaderScript FakeScript_Music(UINT32 channels, UINT32 rate, int reads, bool bEndWithLast) {
    const uint32_t kLengths[] = {2048, 2048, 1000, 4096, 333, 2048, 7};
    const uint32_t kExtra[] = {0, 0, 1, 0, 0, 0, 3};
    FakeReaderScript script;
    script.nChannels = channels;
    script.nRate = rate;
    uint32_t seed = 12345;
    uint64_t t = 0;
    for (int r = 0; r < reads; ++r) {
        FakeRead read;
        read.bSample = true;
        uint32_t frames = kLengths[r % 7];
        // Reads 5, 16, 27 and so on are loud.
        bool bBurst = r % 11 == 5;
        // The sample clock t is not reset per read; restarting it would put a jump in the tone at
        // each boundary.
        for (uint32_t f = 0; f < frames; ++f, ++t) {
            for (UINT32 c = 0; c < channels; ++c) {
                // The seed is fixed and unsigned arithmetic wraps, so equal arguments give the
                // same bytes.
                seed = seed * 1103515245u + 12345u;
                // The shift keeps the signed upper 16 bits, which puts the noise between -1 and
                // just under 1.
                double noise = static_cast<double>(static_cast<int32_t>(seed) >> 16) / 32768.0;
                double tone = std::sin(2.0 * M_PI * (330.0 + 110.0 * c) * static_cast<double>(t) / rate);
                double v = 6000.0 * tone + (bBurst ? 20000.0 : 1500.0) * noise;
                // The loudest sum is 6000 + 20000 = 26000, inside the range; the clamp matters if
                // the amplitudes are raised.
                FakeRead_Push(&read, static_cast<int16_t>(std::lrint(std::fmax(-32768.0, std::fmin(32767.0, v)))));
            }
        }
        // Shares its index with kLengths, so read 2 has 1000 frames plus 1 byte.
        read.data.insert(read.data.end(), kExtra[r % 7], 0x55);
        if (bEndWithLast && r == reads - 1) {
            read.flags = MF_SOURCE_READERF_ENDOFSTREAM;
        }
        script.reads.push_back(std::move(read));
    }
    return script;
}

HRESULT FakeSourceReader::GetCurrentMediaType(DWORD, IMFMediaType** ppMediaType) {
    *ppMediaType = nullptr;
    if (FAILED(m_script.hrGetType)) {
        return m_script.hrGetType;
    }
    HRESULT hr = MFCreateMediaType(ppMediaType);
    if (SUCCEEDED(hr)) {
        (*ppMediaType)->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
        (*ppMediaType)->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        (*ppMediaType)->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, m_script.nChannels);
        (*ppMediaType)->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, m_script.nRate);
        (*ppMediaType)->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, m_script.nBits);
    }
    return hr;
}

HRESULT FakeSourceReader::ReadSample(DWORD, DWORD, DWORD*, DWORD* pdwStreamFlags, LONGLONG*, IMFSample** ppSample) {
    *pdwStreamFlags = 0;
    *ppSample = nullptr;
    // Past the script each call succeeds with the end flag and no sample, and m_nNext stays put.
    if (m_nNext >= m_script.reads.size()) {
        *pdwStreamFlags = MF_SOURCE_READERF_ENDOFSTREAM;
        return S_OK;
    }
    // A failing read is used up too, so the next call goes on to the following entry.
    const FakeRead& read = m_script.reads[m_nNext++];
    if (FAILED(read.hr)) {
        return read.hr;
    }
    *pdwStreamFlags = read.flags;
    return read.bSample ? MfSample_Create(read.data, 0, 0, ppSample) : S_OK;
}
