// One conversion: the source reader's PCM through libvorbis into a temporary Ogg file
// that replaces the output only when everything succeeded.
#include "kortrack.h"

#include <vorbis/vorbisenc.h>

namespace {

const int kExitInput = 3;
const int kExitDecode = 4;
const int kExitOutput = 5;
const int kExitEncoder = 6;
const char kNoDecoder[] = "no decoder for the music (Windows N needs the Media Feature Pack)";

// The encoder's and the stream's states, with what has been set up of them.
struct KortrackEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool bInfo = false;
    bool bComment = false;
    bool bDsp = false;
    bool bBlock = false;
    bool bStream = false;
};

void KortrackEncoder_Clear(KortrackEncoder* enc) {
    if (enc->bStream) {
        ogg_stream_clear(&enc->stream);
    }
    if (enc->bBlock) {
        vorbis_block_clear(&enc->block);
    }
    if (enc->bDsp) {
        vorbis_dsp_clear(&enc->dsp);
    }
    if (enc->bComment) {
        vorbis_comment_clear(&enc->comment);
    }
    if (enc->bInfo) {
        vorbis_info_clear(&enc->info);
    }
}

// Sets up the VBR encoder and writes the three header packets on pages of their own,
// so that the audio starts on a new page. 0, or the exit code after its message.
int KortrackEncoder_Start(KortrackEncoder* enc, UINT32 channels, UINT32 rate, float quality, FILE* file) {
    vorbis_info_init(&enc->info);
    enc->bInfo = true;
    if (vorbis_encode_init_vbr(&enc->info, static_cast<long>(channels), static_cast<long>(rate), quality) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder set-up failed", S_OK);
    }
    vorbis_comment_init(&enc->comment);
    enc->bComment = true;
    vorbis_comment_add_tag(&enc->comment, "ENCODER", KORTRACK_ENCODER_TAG);
    if (vorbis_analysis_init(&enc->dsp, &enc->info) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder set-up failed", S_OK);
    }
    enc->bDsp = true;
    vorbis_block_init(&enc->dsp, &enc->block);
    enc->bBlock = true;
    ogg_stream_init(&enc->stream, KORTRACK_SERIAL);
    enc->bStream = true;
    ogg_packet id, comments, setup;
    if (vorbis_analysis_headerout(&enc->dsp, &enc->comment, &id, &comments, &setup) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder set-up failed", S_OK);
    }
    if (ogg_stream_packetin(&enc->stream, &id) != 0 || ogg_stream_packetin(&enc->stream, &comments) != 0 ||
        ogg_stream_packetin(&enc->stream, &setup) != 0) {
        return Kortrack_Fail(kExitEncoder, "encoder failed", S_OK);
    }
    if (!Kortrack_WritePages(&enc->stream, file, true)) {
        return Kortrack_Fail(kExitOutput, "write failed", S_OK);
    }
    return 0;
}

// Hands one decoded block to the encoder as planar floats; a partial frame at its
// end is dropped. 0, or the exit code after its message.
int KortrackEncoder_Feed(KortrackEncoder* enc, IMFSample* sample, UINT32 channels, uint64_t* pFrames) {
    IMFMediaBuffer* buffer = nullptr;
    HRESULT hr = sample->ConvertToContiguousBuffer(&buffer);
    if (FAILED(hr)) {
        return Kortrack_Fail(kExitDecode, "reading a decoded block failed", hr);
    }
    BYTE* data = nullptr;
    DWORD length = 0;
    hr = buffer->Lock(&data, nullptr, &length);
    if (FAILED(hr)) {
        buffer->Release();
        return Kortrack_Fail(kExitDecode, "reading a decoded block failed", hr);
    }
    DWORD frameBytes = 2 * channels;
    if (data != nullptr && length >= frameBytes) {
        DWORD frames = length / frameBytes;  // at most 2^31 - 1, as the analysis takes an int
        float** planes = vorbis_analysis_buffer(&enc->dsp, static_cast<int>(frames));
        const BYTE* p = data;
        for (DWORD f = 0; f < frames; ++f) {
            for (UINT32 c = 0; c < channels; ++c, p += 2) {
                int16_t value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
                planes[c][f] = value / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&enc->dsp, static_cast<int>(frames));
        *pFrames += frames;
    }
    buffer->Unlock();
    buffer->Release();
    return 0;
}

// Exit code of the encoder's drain after a message; 0 when it succeeded.
int KortrackEncoder_Drain(KortrackEncoder* enc, FILE* file) {
    int drained = Kortrack_DrainEncoder(&enc->dsp, &enc->block, &enc->stream, file);
    if (drained < 0) {
        return Kortrack_Fail(kExitOutput, "write failed", S_OK);
    }
    if (drained == 0) {
        return Kortrack_Fail(kExitEncoder, "encoder failed", S_OK);
    }
    return 0;
}

// Reads every block of the first audio stream into the encoder and ends the stream.
// 0, or the exit code after its message.
int KortrackEncoder_Run(KortrackEncoder* enc, IMFSourceReader* reader, UINT32 channels, FILE* file,
                        uint64_t* pFrames) {
    for (;;) {
        DWORD flags = 0;
        IMFSample* sample = nullptr;
        HRESULT hr = reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, nullptr, &flags, nullptr, &sample);
        if (FAILED(hr)) {
            if (sample != nullptr) {
                sample->Release();
            }
            return Kortrack_Fail(kExitDecode, "decoding failed", hr);
        }
        if (flags & MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED) {
            if (sample != nullptr) {
                sample->Release();
            }
            return Kortrack_Fail(kExitDecode, "the audio format changed part way", S_OK);
        }
        if (sample != nullptr) {
            int code = KortrackEncoder_Feed(enc, sample, channels, pFrames);
            sample->Release();
            if (code == 0) {
                code = KortrackEncoder_Drain(enc, file);
            }
            if (code != 0) {
                return code;
            }
        }
        if (flags & MF_SOURCE_READERF_ENDOFSTREAM) {
            if (*pFrames == 0) {
                return Kortrack_Fail(kExitDecode, "the music file decoded to nothing", S_OK);
            }
            vorbis_analysis_wrote(&enc->dsp, 0);
            int code = KortrackEncoder_Drain(enc, file);
            if (code != 0) {
                return code;
            }
            if (!Kortrack_WritePages(&enc->stream, file, true)) {
                return Kortrack_Fail(kExitOutput, "write failed", S_OK);
            }
            return 0;
        }
        if (flags & MF_SOURCE_READERF_ERROR) {
            return Kortrack_Fail(kExitDecode, "decoder reported an error", S_OK);
        }
    }
}

// Selects the first audio stream alone and asks for 16-bit PCM from it; the format
// the reader then gives.
HRESULT Kortrack_SelectPcm(IMFSourceReader* reader, UINT32* pChannels, UINT32* pRate, UINT32* pBits) {
    HRESULT hr = reader->SetStreamSelection(MF_SOURCE_READER_ALL_STREAMS, FALSE);
    if (SUCCEEDED(hr)) {
        hr = reader->SetStreamSelection(MF_SOURCE_READER_FIRST_AUDIO_STREAM, TRUE);
    }
    if (FAILED(hr)) {
        return hr;
    }
    IMFMediaType* requested = nullptr;
    hr = MFCreateMediaType(&requested);
    if (FAILED(hr)) {
        return hr;
    }
    hr = requested->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    if (SUCCEEDED(hr)) {
        hr = requested->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
    }
    if (SUCCEEDED(hr)) {
        hr = requested->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
    }
    if (SUCCEEDED(hr)) {
        hr = reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, nullptr, requested);
    }
    requested->Release();
    if (FAILED(hr)) {
        return hr;
    }
    IMFMediaType* current = nullptr;
    hr = reader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, &current);
    if (FAILED(hr)) {
        return hr;
    }
    hr = current->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, pChannels);
    if (SUCCEEDED(hr)) {
        hr = current->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, pRate);
    }
    if (SUCCEEDED(hr)) {
        hr = current->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, pBits);
    }
    current->Release();
    return hr;
}

void KortrackString_Append(KortrackString* text, const char* ascii) {
    for (const char* p = ascii; *p != 0; ++p) {
        text->push_back(static_cast<WCHAR>(*p));
    }
}

}  // namespace

int Kortrack_ConvertReader(IMFSourceReader* pReader, const KortrackString& output, float quality) {
    UINT32 channels = 0;
    UINT32 rate = 0;
    UINT32 bits = 0;
    HRESULT hr = Kortrack_SelectPcm(pReader, &channels, &rate, &bits);
    if (FAILED(hr)) {
        return Kortrack_Fail(kExitInput, kNoDecoder, hr);
    }
    if (channels < 1 || channels > 8 || rate < 8000 || rate > 192000 || bits != 16) {
        return Kortrack_Fail(kExitInput, "unexpected audio format", S_OK);
    }

    KortrackString temp = output;
    KortrackString_Append(&temp, ".tmp");
    FILE* file = KortrackOs_OpenWrite(temp);
    if (file == nullptr) {
        return Kortrack_Fail(kExitOutput, "cannot create the output file", S_OK);
    }
    KortrackEncoder enc;
    uint64_t frames = 0;
    int code = KortrackEncoder_Start(&enc, channels, rate, quality, file);
    if (code == 0) {
        code = KortrackEncoder_Run(&enc, pReader, channels, file, &frames);
    }
    KortrackEncoder_Clear(&enc);
    if (fclose(file) != 0 && code == 0) {
        code = Kortrack_Fail(kExitOutput, "write failed", S_OK);
    }
    if (code != 0) {
        KortrackOs_Delete(temp);
        return code;
    }
    hr = KortrackOs_Replace(temp, output);
    if (FAILED(hr)) {
        KortrackOs_Delete(temp);
        return Kortrack_Fail(kExitOutput, "cannot rename the output file", hr);
    }
    Kortrack_Print("OK %.1f s, %u Hz, %u ch\n", static_cast<double>(frames) / rate, static_cast<unsigned>(rate),
                   static_cast<unsigned>(channels));
    fflush(stdout);
    return 0;
}

int Kortrack_Convert(const KortrackString& input, const KortrackString& output, float quality) {
    // The temporary name adds ".tmp" and its end to the output path within MAX_PATH.
    if (output.size() + 5 > MAX_PATH) {
        return Kortrack_Fail(kExitOutput, "output path too long", S_OK);
    }
    IMFSourceReader* reader = nullptr;
    HRESULT hr = MFCreateSourceReaderFromURL(input.c_str(), nullptr, &reader);
    if (FAILED(hr)) {
        return Kortrack_Fail(kExitInput, "cannot open the music file", hr);
    }
    int code = Kortrack_ConvertReader(reader, output, quality);
    reader->Release();
    return code;
}
