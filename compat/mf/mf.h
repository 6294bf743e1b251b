// The COM and Media Foundation calls the music converter makes, on FFmpeg's libraries:
// a source reader that decodes the first audio stream of a local file to 16-bit PCM.
// Names, types, slot orders and result codes are those of Windows, so the converter
// compiles unchanged against the system's headers there.
#pragma once

#include "compat/win32/win32_types.h"

typedef uint8_t UINT8;
typedef uint32_t UINT32;
typedef uint64_t UINT64;
typedef unsigned short VARTYPE;

// --- mf_startup.cpp: COM and the platform's start and stop ---
#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
// S_OK on the thread's first start, S_FALSE when already started in the same
// model, RPC_E_CHANGED_MODE when started in the other one.
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
// Ends one start of the calling thread; without a start it does nothing.
void CoUninitialize();

#define MF_SDK_VERSION 0x0002
#define MF_API_VERSION 0x0070
#define MF_VERSION (MF_SDK_VERSION << 16 | MF_API_VERSION)
#define MFSTARTUP_NOSOCKET 0x1
#define MFSTARTUP_LITE MFSTARTUP_NOSOCKET
#define MFSTARTUP_FULL 0
// S_OK, or MF_E_BAD_STARTUP_VERSION for any version but MF_VERSION. Starts nest.
HRESULT MFStartup(ULONG Version, DWORD dwFlags);
// Ends one MFStartup; MF_E_PLATFORM_NOT_INITIALIZED when none is open.
HRESULT MFShutdown();

// Result codes of the platform.
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106)
#define MF_E_PLATFORM_NOT_INITIALIZED ((HRESULT)0xC00D36B0)
#define MF_E_INVALIDREQUEST ((HRESULT)0xC00D36B2)
#define MF_E_INVALIDSTREAMNUMBER ((HRESULT)0xC00D36B3)
#define MF_E_INVALIDMEDIATYPE ((HRESULT)0xC00D36B4)
#define MF_E_INVALIDTYPE ((HRESULT)0xC00D36BD)
#define MF_E_UNSUPPORTED_BYTESTREAM_TYPE ((HRESULT)0xC00D36C4)
#define MF_E_BAD_STARTUP_VERSION ((HRESULT)0xC00D36E3)
#define MF_E_ATTRIBUTENOTFOUND ((HRESULT)0xC00D36E6)
#define MF_E_TOPO_CODEC_NOT_FOUND ((HRESULT)0xC00D5212)

// --- mf_guids.cpp: attribute keys, media types and interface ids ---
extern const GUID MF_MT_MAJOR_TYPE;
extern const GUID MF_MT_SUBTYPE;
extern const GUID MF_MT_AUDIO_NUM_CHANNELS;
extern const GUID MF_MT_AUDIO_SAMPLES_PER_SECOND;
extern const GUID MF_MT_AUDIO_BITS_PER_SAMPLE;
extern const GUID MFMediaType_Audio;
extern const GUID MFAudioFormat_PCM;
extern const GUID GUID_NULL;
extern const IID IID_IUnknown;
extern const IID IID_IMFAttributes;
extern const IID IID_IMFMediaType;
extern const IID IID_IMFMediaBuffer;
extern const IID IID_IMFSample;
extern const IID IID_IMFSourceReader;

// A property value. The stand-in reads none of them (the slots that take one return
// E_NOTIMPL); the layout's head matches Windows for code that passes one along.
struct PROPVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        UINT32 ulVal;
        UINT64 uhVal;
        double dblVal;
        GUID* puuid;
        LPWSTR pwszVal;
        IUnknown* punkVal;
    };
};
typedef const PROPVARIANT& REFPROPVARIANT;

enum MF_ATTRIBUTE_TYPE {
    MF_ATTRIBUTE_UINT32 = 19,
    MF_ATTRIBUTE_UINT64 = 21,
    MF_ATTRIBUTE_DOUBLE = 5,
    MF_ATTRIBUTE_GUID = 72,
    MF_ATTRIBUTE_STRING = 31,
    MF_ATTRIBUTE_BLOB = 0x1011,
    MF_ATTRIBUTE_IUNKNOWN = 13
};

enum MF_ATTRIBUTES_MATCH_TYPE {
    MF_ATTRIBUTES_MATCH_OUR_ITEMS = 0,
    MF_ATTRIBUTES_MATCH_THEIR_ITEMS = 1,
    MF_ATTRIBUTES_MATCH_ALL_ITEMS = 2,
    MF_ATTRIBUTES_MATCH_INTERSECTION = 3,
    MF_ATTRIBUTES_MATCH_SMALLER = 4
};

// A store of keyed values. The stand-in keeps UINT32 and GUID values (Get, Set,
// GetItemType, DeleteItem, DeleteAllItems, GetCount); the other slots return E_NOTIMPL.
struct IMFAttributes : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetItem(REFGUID guidKey, PROPVARIANT* pValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemType(REFGUID guidKey, MF_ATTRIBUTE_TYPE* pType) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareItem(REFGUID guidKey, REFPROPVARIANT Value, BOOL* pbResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(IMFAttributes* pTheirs, MF_ATTRIBUTES_MATCH_TYPE MatchType,
                                              BOOL* pbResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUINT32(REFGUID guidKey, UINT32* punValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUINT64(REFGUID guidKey, UINT64* punValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDouble(REFGUID guidKey, double* pfValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGUID(REFGUID guidKey, GUID* pguidValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStringLength(REFGUID guidKey, UINT32* pcchLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetString(REFGUID guidKey, LPWSTR pwszValue, UINT32 cchBufSize,
                                                UINT32* pcchLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAllocatedString(REFGUID guidKey, LPWSTR* ppwszValue,
                                                         UINT32* pcchLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBlobSize(REFGUID guidKey, UINT32* pcbBlobSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBlob(REFGUID guidKey, UINT8* pBuf, UINT32 cbBufSize,
                                              UINT32* pcbBlobSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAllocatedBlob(REFGUID guidKey, UINT8** ppBuf, UINT32* pcbSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUnknown(REFGUID guidKey, REFIID riid, LPVOID* ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetItem(REFGUID guidKey, REFPROPVARIANT Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteItem(REFGUID guidKey) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAllItems() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUINT32(REFGUID guidKey, UINT32 unValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUINT64(REFGUID guidKey, UINT64 unValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDouble(REFGUID guidKey, double fValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetGUID(REFGUID guidKey, REFGUID guidValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetString(REFGUID guidKey, LPCWSTR wszValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBlob(REFGUID guidKey, const UINT8* pBuf, UINT32 cbBufSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUnknown(REFGUID guidKey, IUnknown* pUnknown) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockStore() = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockStore() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(UINT32* pcItems) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemByIndex(UINT32 unIndex, GUID* pguidKey, PROPVARIANT* pValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyAllItems(IMFAttributes* pDest) = 0;
};

// A media type: its attributes plus GetMajorType (the other slots return E_NOTIMPL).
struct IMFMediaType : IMFAttributes {
    virtual HRESULT STDMETHODCALLTYPE GetMajorType(GUID* pguidMajorType) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsCompressedFormat(BOOL* pfCompressed) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEqual(IMFMediaType* pIMediaType, DWORD* pdwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRepresentation(GUID guidRepresentation, LPVOID* ppvRepresentation) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreeRepresentation(GUID guidRepresentation, LPVOID pvRepresentation) = 0;
};

// A block of memory: Lock, Unlock, GetCurrentLength and GetMaxLength are kept.
struct IMFMediaBuffer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Lock(BYTE** ppbBuffer, DWORD* pcbMaxLength, DWORD* pcbCurrentLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentLength(DWORD* pcbCurrentLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentLength(DWORD cbCurrentLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaxLength(DWORD* pcbMaxLength) = 0;
};

// A decoded block of one buffer: ConvertToContiguousBuffer, GetBufferCount,
// GetTotalLength and GetSampleTime are kept.
struct IMFSample : IMFAttributes {
    virtual HRESULT STDMETHODCALLTYPE GetSampleFlags(DWORD* pdwSampleFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSampleFlags(DWORD dwSampleFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSampleTime(LONGLONG* phnsSampleTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSampleTime(LONGLONG hnsSampleTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSampleDuration(LONGLONG* phnsSampleDuration) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSampleDuration(LONGLONG hnsSampleDuration) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBufferCount(DWORD* pdwBufferCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBufferByIndex(DWORD dwIndex, IMFMediaBuffer** ppBuffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConvertToContiguousBuffer(IMFMediaBuffer** ppBuffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddBuffer(IMFMediaBuffer* pBuffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveBufferByIndex(DWORD dwIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveAllBuffers() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTotalLength(DWORD* pcbTotalLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyToBuffer(IMFMediaBuffer* pBuffer) = 0;
};

#define MF_SOURCE_READER_INVALID_STREAM_INDEX 0xFFFFFFFFu
#define MF_SOURCE_READER_ALL_STREAMS 0xFFFFFFFEu
#define MF_SOURCE_READER_ANY_STREAM 0xFFFFFFFEu
#define MF_SOURCE_READER_FIRST_AUDIO_STREAM 0xFFFFFFFDu
#define MF_SOURCE_READER_FIRST_VIDEO_STREAM 0xFFFFFFFCu

#define MF_SOURCE_READERF_ERROR 0x1
#define MF_SOURCE_READERF_ENDOFSTREAM 0x2
#define MF_SOURCE_READERF_NEWSTREAM 0x4
#define MF_SOURCE_READERF_NATIVEMEDIATYPECHANGED 0x10
#define MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED 0x20
#define MF_SOURCE_READERF_STREAMTICK 0x100

// The source reader. Streams are addressed by their index in the file or by
// MF_SOURCE_READER_FIRST_AUDIO_STREAM; only audio streams can be read.
// SetCurrentMediaType accepts subtype PCM with 16 bits a sample (channel count and
// rate, when given, must be the stream's own) and opens the decoder.
// ReadSample gives one decoded block a call, then MF_SOURCE_READERF_ENDOFSTREAM with
// no sample; a change of channels or rate sets MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED;
// a read error sets MF_SOURCE_READERF_ERROR (as does every later call). Packets the
// decoder cannot decode are skipped. GetStreamSelection, GetNativeMediaType,
// SetCurrentPosition, Flush, GetServiceForStream and GetPresentationAttribute return
// E_NOTIMPL.
struct IMFSourceReader : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetStreamSelection(DWORD dwStreamIndex, BOOL* pfSelected) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStreamSelection(DWORD dwStreamIndex, BOOL fSelected) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNativeMediaType(DWORD dwStreamIndex, DWORD dwMediaTypeIndex,
                                                         IMFMediaType** ppMediaType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentMediaType(DWORD dwStreamIndex, IMFMediaType** ppMediaType) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentMediaType(DWORD dwStreamIndex, DWORD* pdwReserved,
                                                          IMFMediaType* pMediaType) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentPosition(REFGUID guidTimeFormat, REFPROPVARIANT varPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadSample(DWORD dwStreamIndex, DWORD dwControlFlags,
                                                 DWORD* pdwActualStreamIndex, DWORD* pdwStreamFlags,
                                                 LONGLONG* pllTimestamp, IMFSample** ppSample) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flush(DWORD dwStreamIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetServiceForStream(DWORD dwStreamIndex, REFGUID guidService, REFIID riid,
                                                          LPVOID* ppvObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPresentationAttribute(DWORD dwStreamIndex, REFGUID guidAttribute,
                                                               PROPVARIANT* pvarAttribute) = 0;
};

// --- mf_media_type.cpp ---
// An empty media type with one reference; E_POINTER for a null out pointer.
HRESULT MFCreateMediaType(IMFMediaType** ppMFType);

// --- mf_source_reader.cpp ---
// A reader on the local file pwszURL (a path; no network or other protocol is
// ever opened, nor any file the input names). pAttributes is not read.
// MF_E_PLATFORM_NOT_INITIALIZED before MFStartup; the system error as an HRESULT
// when the file cannot be opened (0x80070002 for a missing one);
// MF_E_UNSUPPORTED_BYTESTREAM_TYPE when it holds no media FFmpeg can read.
HRESULT MFCreateSourceReaderFromURL(LPCWSTR pwszURL, IMFAttributes* pAttributes,
                                    IMFSourceReader** ppSourceReader);
