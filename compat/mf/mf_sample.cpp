// Samples of one memory buffer, the form every decoded block takes.
#include "compat/mf/mf_sample.h"

#include "compat/mf/mf_object.h"

#include <new>
#include <utility>

namespace {

// Wraps a block of bytes and its times as a sample holding one buffer. MfSample_Create moves the
// bytes into an MfMemoryBuffer and hands that buffer's first reference to an MfSample, which
// releases it when it dies. A reader takes the buffer from the sample, locks it to reach the bytes
// and releases both; either may be released first, since each counts its own references.
class MfMemoryBuffer final : public MfObject<IMFMediaBuffer> {
public:
    explicit MfMemoryBuffer(std::vector<BYTE> data) : m_data(std::move(data)) {}

    // Gives the buffer's own storage, not a copy, so the pointer is good only while a reference to
    // the buffer is held. The two length pointers may be null. An empty block also succeeds, with
    // length 0, so check the length before using the pointer.
    HRESULT STDMETHODCALLTYPE Lock(BYTE** ppbBuffer, DWORD* pcbMaxLength, DWORD* pcbCurrentLength) override {
        if (ppbBuffer == nullptr) {
            return E_POINTER;
        }
        *ppbBuffer = m_data.data();
        if (pcbMaxLength != nullptr) {
            *pcbMaxLength = Length();
        }
        if (pcbCurrentLength != nullptr) {
            *pcbCurrentLength = Length();
        }
        return S_OK;
    }
    // Lock keeps no state, so there is nothing to undo and unpaired calls do no harm.
    HRESULT STDMETHODCALLTYPE Unlock() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurrentLength(DWORD* pcbCurrentLength) override {
        if (pcbCurrentLength == nullptr) {
            return E_POINTER;
        }
        *pcbCurrentLength = Length();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCurrentLength(DWORD) override { return E_NOTIMPL; }
    // The size is fixed at construction, so the maximum and the current length are the same
    // number.
    HRESULT STDMETHODCALLTYPE GetMaxLength(DWORD* pcbMaxLength) override { return GetCurrentLength(pcbMaxLength); }

private:
    bool Answers(REFIID riid) const override { return riid == IID_IMFMediaBuffer; }
    DWORD Length() const { return static_cast<DWORD>(m_data.size()); }
    std::vector<BYTE> m_data;
};

class MfSample final : public MfAttributeStore<IMFSample> {
public:
    // Takes over the caller's reference to buffer without an AddRef; the destructor gives it back.
    MfSample(IMFMediaBuffer* buffer, LONGLONG hnsTime, LONGLONG hnsDuration)
        : m_pBuffer(buffer), m_hnsTime(hnsTime), m_hnsDuration(hnsDuration) {}

    HRESULT STDMETHODCALLTYPE GetSampleFlags(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSampleFlags(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSampleTime(LONGLONG* phnsSampleTime) override {
        if (phnsSampleTime == nullptr) {
            return E_POINTER;
        }
        *phnsSampleTime = m_hnsTime;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSampleTime(LONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSampleDuration(LONGLONG* phnsSampleDuration) override {
        if (phnsSampleDuration == nullptr) {
            return E_POINTER;
        }
        *phnsSampleDuration = m_hnsDuration;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSampleDuration(LONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBufferCount(DWORD* pdwBufferCount) override {
        if (pdwBufferCount == nullptr) {
            return E_POINTER;
        }
        *pdwBufferCount = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBufferByIndex(DWORD, IMFMediaBuffer**) override { return E_NOTIMPL; }
    // With a single buffer there is nothing to join: each call returns the same buffer, with a new
    // reference that the caller must release. Writes through one such pointer show through the
    // others.
    HRESULT STDMETHODCALLTYPE ConvertToContiguousBuffer(IMFMediaBuffer** ppBuffer) override {
        if (ppBuffer == nullptr) {
            return E_POINTER;
        }
        m_pBuffer->AddRef();
        *ppBuffer = m_pBuffer;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddBuffer(IMFMediaBuffer*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveBufferByIndex(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveAllBuffers() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTotalLength(DWORD* pcbTotalLength) override {
        return m_pBuffer->GetCurrentLength(pcbTotalLength);
    }
    HRESULT STDMETHODCALLTYPE CopyToBuffer(IMFMediaBuffer*) override { return E_NOTIMPL; }

private:
    // Ends only the sample's own reference; a buffer that a caller still holds lives on.
    ~MfSample() override { m_pBuffer->Release(); }
    bool Answers(REFIID riid) const override { return riid == IID_IMFAttributes || riid == IID_IMFSample; }
    IMFMediaBuffer* m_pBuffer;  // one reference, never null
    // Media Foundation counts sample times and durations in units of 100 nanoseconds, so
    // 10,000,000 is one second.
    LONGLONG m_hnsTime;
    LONGLONG m_hnsDuration;
};

}  // namespace

// On success the caller owns the sample's one reference; on any failure past the null check
// *ppSample is null.
HRESULT MfSample_Create(std::vector<BYTE> data, LONGLONG hnsTime, LONGLONG hnsDuration, IMFSample** ppSample) {
    if (ppSample == nullptr) {
        return E_POINTER;
    }
    *ppSample = nullptr;
    // A DWORD length is all a buffer can report.
    if (data.size() > 0xFFFFFFFFu) {
        return E_INVALIDARG;
    }
    IMFMediaBuffer* buffer = new (std::nothrow) MfMemoryBuffer(std::move(data));
    if (buffer == nullptr) {
        return E_OUTOFMEMORY;
    }
    IMFSample* sample = new (std::nothrow) MfSample(buffer, hnsTime, hnsDuration);
    if (sample == nullptr) {
        // No sample exists to take over the buffer's reference, so it is dropped here, which frees
        // the buffer and its bytes.
        buffer->Release();
        return E_OUTOFMEMORY;
    }
    *ppSample = sample;
    return S_OK;
}
