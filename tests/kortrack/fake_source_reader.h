// A scripted source reader: a stream format, failures of its set-up calls, and the
// results of ReadSample one call after another (then the end of the stream).
#pragma once

#include "compat/mf/mf_object.h"

#include <cstdint>
#include <vector>

struct FakeRead {
    HRESULT hr = S_OK;             // a failure is returned as it stands
    DWORD flags = 0;
    bool bSample = false;
    std::vector<BYTE> data;        // the sample's bytes when bSample
};

struct FakeReaderScript {
    UINT32 nChannels = 2;
    UINT32 nRate = 44100;
    UINT32 nBits = 16;
    HRESULT hrSelect = S_OK;       // of SetStreamSelection on the first audio stream
    HRESULT hrSetType = S_OK;
    HRESULT hrGetType = S_OK;
    std::vector<FakeRead> reads;
};

// One read of `frames` frames of a tone, 16-bit interleaved, with `extra` further
// bytes after the last whole frame.
FakeRead FakeRead_Tone(UINT32 channels, UINT32 rate, uint32_t frames, uint32_t extra = 0);
FakeRead FakeRead_Flags(DWORD flags, HRESULT hr = S_OK);
// Music-like PCM in reads of varied lengths: a tone per channel whose phase runs on
// across reads, noise from a fixed generator, and now and then a loud burst, so the
// encoder makes short blocks too. Some reads end in a partial frame; with
// bEndWithLast the last read carries the end of the stream with its sample.
FakeReaderScript FakeScript_Music(UINT32 channels, UINT32 rate, int reads, bool bEndWithLast);

class FakeSourceReader final : public MfObject<IMFSourceReader> {
public:
    explicit FakeSourceReader(FakeReaderScript script) : m_script(std::move(script)) {}

    HRESULT STDMETHODCALLTYPE GetStreamSelection(DWORD, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStreamSelection(DWORD dwStreamIndex, BOOL) override {
        return dwStreamIndex == MF_SOURCE_READER_FIRST_AUDIO_STREAM ? m_script.hrSelect : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetNativeMediaType(DWORD, DWORD, IMFMediaType**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentMediaType(DWORD, IMFMediaType** ppMediaType) override;
    HRESULT STDMETHODCALLTYPE SetCurrentMediaType(DWORD, DWORD*, IMFMediaType*) override {
        return m_script.hrSetType;
    }
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReadSample(DWORD, DWORD, DWORD*, DWORD* pdwStreamFlags, LONGLONG*,
                                         IMFSample** ppSample) override;
    HRESULT STDMETHODCALLTYPE Flush(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetServiceForStream(DWORD, REFGUID, REFIID, LPVOID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPresentationAttribute(DWORD, REFGUID, PROPVARIANT*) override {
        return E_NOTIMPL;
    }
    // ReadSample calls made so far.
    size_t ReadsMade() const { return m_nNext; }

private:
    bool Answers(REFIID riid) const override { return riid == IID_IMFSourceReader; }
    FakeReaderScript m_script;
    size_t m_nNext = 0;
};
