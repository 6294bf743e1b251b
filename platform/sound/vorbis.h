// Ogg Vorbis decoding for the sound layer, on the reference decoder (libvorbisfile):
// a stream held in memory or read from a file, decoded to interleaved 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdio>

struct KorVorbis;

// A decoder of the stream in bytes, which must outlive it; null when the stream is
// not Ogg Vorbis or its headers are damaged.
KorVorbis* KorVorbis_OpenMemory(const unsigned char* bytes, size_t length);
// A decoder reading f, which it closes when it is closed; null when the stream is not
// usable, and then f is still the caller's to close.
KorVorbis* KorVorbis_OpenFile(FILE* f);
// The first link's channel count and sample rate.
void KorVorbis_Info(const KorVorbis* v, int* channels, int* rate);
// Decodes up to frames frames into out (frames x channels shorts); the number of
// frames decoded, 0 at the end of the stream, at a damaged link or at a later link
// whose channels or rate differ from the first.
int KorVorbis_Read(KorVorbis* v, short* out, int frames);
// Back to the first sample; 0 when the stream cannot be rewound.
int KorVorbis_Rewind(KorVorbis* v);
void KorVorbis_Close(KorVorbis* v);
