// The scripted source reader of the converter's tests.
#include "fake_source_reader.h"

#include "compat/mf/mf_sample.h"

#include <cmath>

FakeRead FakeRead_Tone(UINT32 channels, UINT32 rate, uint32_t frames, uint32_t extra) {
    FakeRead read;
    read.bSample = true;
    for (uint32_t f = 0; f < frames; ++f) {
        for (UINT32 c = 0; c < channels; ++c) {
            double t = static_cast<double>(f) / rate;
            int16_t v = static_cast<int16_t>(std::lrint(8000.0 * std::sin(2.0 * M_PI * (440.0 + 110.0 * c) * t)));
            read.data.push_back(static_cast<BYTE>(v & 0xFF));
            read.data.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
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
    if (m_nNext >= m_script.reads.size()) {
        *pdwStreamFlags = MF_SOURCE_READERF_ENDOFSTREAM;
        return S_OK;
    }
    const FakeRead& read = m_script.reads[m_nNext++];
    if (FAILED(read.hr)) {
        return read.hr;
    }
    *pdwStreamFlags = read.flags;
    return read.bSample ? MfSample_Create(read.data, 0, 0, ppSample) : S_OK;
}
