/* The TrueType rasteriser (stb_truetype), compiled once for the GDI text functions. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
