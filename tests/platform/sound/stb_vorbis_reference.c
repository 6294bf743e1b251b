/* The decoder the sound layer used before, kept only as the tests' reference for
   the samples of valid streams. */
#include <stb_vorbis.h>
