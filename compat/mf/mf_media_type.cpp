// Media types: an attribute store with the major type as its one extra query.
#include "compat/mf/mf_object.h"

#include <new>

namespace {

// Builds media types as reference-counted attribute stores: MFCreateMediaType makes one with no
// values, the inherited setters fill it, and GetMajorType is a plain GUID lookup in that store.
class MfMediaType final : public MfAttributeStore<IMFMediaType> {
public:
    HRESULT STDMETHODCALLTYPE GetMajorType(GUID* pguidMajorType) override {
        // Gives MF_E_ATTRIBUTENOTFOUND until the key is set, and MF_E_INVALIDTYPE when it was set
        // as a UINT32.
        return GetGUID(MF_MT_MAJOR_TYPE, pguidMajorType);
    }
    HRESULT STDMETHODCALLTYPE IsCompressedFormat(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsEqual(IMFMediaType*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRepresentation(GUID, LPVOID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FreeRepresentation(GUID, LPVOID) override { return E_NOTIMPL; }

private:
    bool Answers(REFIID riid) const override { return riid == IID_IMFAttributes || riid == IID_IMFMediaType; }
};

}  // namespace

// The caller owns the one reference and ends it with Release.
HRESULT MFCreateMediaType(IMFMediaType** ppMFType) {
    if (ppMFType == nullptr) {
        return E_POINTER;
    }
    *ppMFType = new (std::nothrow) MfMediaType();
    return *ppMFType != nullptr ? S_OK : E_OUTOFMEMORY;
}
