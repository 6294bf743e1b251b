// Writes the GDI text functions' built-in faces as source: each face rasterised by the
// text functions themselves from a TrueType file, at the size the face is declared
// with, checked against its declared cell and ascent.
#include "lib/gdi/korx_local.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Face {
    const char* file;      // TrueType file
    const char* name;      // array names: g_<name>_glyphs, g_<name>_bits
    int builtIn;           // its index in g_korx_fonts
};

bool Bake(const Face& face, FILE* out) {
    std::ifstream in(face.file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty() || !korx_SetTrueType(data.data(), data.size())) {
        fprintf(stderr, "fontbake: %s is not a usable TrueType font\n", face.file);
        return false;
    }
    const KorxFontDesc& want = g_korx_fonts[face.builtIn];
    KorxFont font = {};
    if (!KorxTrueType_Rasterise(want.height, false, &font) || font.desc.cellHeight != want.cellHeight ||
        font.desc.ascent != want.ascent) {
        fprintf(stderr, "fontbake: %s at %d gives cell %d, ascent %d (want %d, %d)\n", face.file, want.height,
                font.desc.cellHeight, font.desc.ascent, want.cellHeight, want.ascent);
        return false;
    }
    fprintf(out, "\nconst KorxGlyph g_%s_glyphs[kKorxGlyphCount] = {\n", face.name);
    for (int i = 0; i < kKorxGlyphCount; ++i) {
        const KorxGlyph& g = font.ownGlyphs[i];
        fprintf(out, "    {%d, %d, %d, %d, %d, %u},  // '%c'\n", g.advance, g.xOffset, g.yOffset, g.width, g.height,
                g.offset, kKorxFirstChar + i);
    }
    fprintf(out, "};\n\nconst uint8_t g_%s_bits[%zu] = {\n", face.name, font.ownBits.size() + 1);
    for (size_t i = 0; i < font.ownBits.size(); ++i)
        fprintf(out, "%s%u,%s", i % 16 == 0 ? "    " : "", font.ownBits[i], i % 16 == 15 ? "\n" : " ");
    fprintf(out, "%s0,  // end\n};\n", font.ownBits.size() % 16 == 0 ? "    " : "");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: korx_fontbake REGULAR.ttf CONDENSED.ttf OUT.cpp\n");
        return 2;
    }
    FILE* out = fopen(argv[3], "w");
    if (!out) {
        fprintf(stderr, "fontbake: cannot write %s\n", argv[3]);
        return 1;
    }
    fprintf(out,
            "// The GDI text functions' two built-in faces: coverage of DejaVu Sans (13 pixels)\n"
            "// and DejaVu Sans Condensed (12 pixels), free fonts under the Bitstream Vera\n"
            "// licence. Written by tools/fontbake; do not edit.\n"
            "#include \"lib/gdi/korx_gdi.h\"\n\nnamespace {\n");
    const Face faces[] = {{argv[1], "arial", 0}, {argv[2], "arial_narrow", 1}};
    for (const Face& face : faces)
        if (!Bake(face, out)) {
            fclose(out);
            return 1;
        }
    fprintf(out,
            "\n}  // namespace\n\n"
            "const KorxFontDesc g_korx_fonts[] = {\n"
            "    {\"Arial\", -13, 15, 12, g_arial_glyphs, g_arial_bits},\n"
            "    {\"Arial Narrow\", -12, 14, 11, g_arial_narrow_glyphs, g_arial_narrow_bits},\n"
            "};\n"
            "const int g_korx_nfonts = 2;\n");
    return fclose(out) == 0 ? 0 : 1;
}
