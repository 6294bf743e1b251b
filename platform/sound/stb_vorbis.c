/* The Ogg Vorbis decoder (stb_vorbis), compiled once for the sound layer. */
#include <stb_vorbis.h>
