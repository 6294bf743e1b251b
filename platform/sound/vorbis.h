// The Ogg Vorbis decoder's declarations; its implementation is compiled once, in
// stb_vorbis.c.
#pragma once

#ifndef STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_HEADER_ONLY
#endif
#include <stb_vorbis.h>
