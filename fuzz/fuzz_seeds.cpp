// fuzz_seeds <folder> <demo folder>: each fuzzer's first corpus in <folder>/<reader>/,
// made by the file writers (every kind of picture, sound and model they can write)
// and taken from a demo data set that kor_demodata and kor_demostarts wrote.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_table_files.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/deflate_writer.h"
#include "tools/writers/ogg_writer.h"
#include "tools/writers/png_writer.h"
#include "tools/writers/wav_writer.h"
#include "tools/writers/xfile_writer.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;
int g_nSeeds = 0;

void Seed(const std::string& reader, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_root / reader);
    std::ofstream(g_root / reader / name, std::ios::binary) << bytes;
    ++g_nSeeds;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WritePictures() {
    std::vector<uint32_t> pixels;
    for (int i = 0; i < 6 * 5; ++i) pixels.push_back(0xFF000000u | uint32_t(i * 0x0813A7));
    for (int bits : {24, 32, 16}) {
        BmpSpec spec;
        spec.bits = bits;
        std::string bmp = Bmp_Write(6, 5, pixels, spec);
        Seed("bmp", "rgb" + std::to_string(bits) + ".bmp", bmp);
        Seed("texture", "rgb" + std::to_string(bits) + ".bmp", bmp);
    }
    for (int bits : {1, 4, 8}) {
        BmpSpec spec;
        spec.bits = bits;
        spec.topDown = bits == 4;
        std::vector<uint32_t> indices;
        for (int i = 0; i < 6 * 5; ++i) indices.push_back(uint32_t(i) % (1u << bits));
        for (uint32_t i = 0; i < (1u << bits); ++i) spec.palette.push_back(0xFF000000u | i * 0x010101u);
        Seed("bmp", "palette" + std::to_string(bits) + ".bmp", Bmp_Write(6, 5, indices, spec));
    }
    BmpSpec fields;
    fields.bits = 16;
    fields.bitFields = true;
    fields.greenMask = 0x07E0;
    Seed("bmp", "fields565.bmp", Bmp_Write(6, 5, pixels, fields));

    // Every colour type at each depth it allows, each row filter among them.
    const struct { int type; std::vector<int> depths; } kTypes[] = {
        {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}},
    };
    for (const auto& t : kTypes) {
        for (int depth : t.depths) {
            PngSpec spec;
            spec.colourType = t.type;
            spec.depth = depth;
            int channels = Png_Channels(t.type);
            std::vector<uint16_t> samples;
            for (int i = 0; i < 7 * 6 * channels; ++i) samples.push_back(uint16_t((i * 37) % (1 << depth)));
            if (t.type == 3) {
                for (int i = 0; i < (1 << depth); ++i) spec.palette.push_back(uint32_t(i) * 0x030507u);
                spec.trns = "\x80\x40";
            }
            if (t.type == 0 && depth == 8) spec.trns = std::string("\x00\x10", 2);
            std::string png = Png_Write(7, 6, samples, spec);
            std::string name = "t" + std::to_string(t.type) + "d" + std::to_string(depth) + ".png";
            Seed("png", name, png);
            Seed("texture", name, png);
        }
    }
}

// A binary X file of one mesh.
std::string MeshFile(const XMesh& mesh) {
    XTokens t;
    XFile_AddMesh(t, mesh);
    return XFile_Bin(t);
}

void WriteCompressed() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "[OBJECT_START] " + std::to_string(i * i) + " abcabcabc\n";
    // The first byte sets the output room; 0xFF gives the most.
    for (int level : {0, 1, 6, 9}) {
        for (int strategy : {0, 2, 3, 4}) {
            Seed("inflate", "l" + std::to_string(level) + "s" + std::to_string(strategy),
                 "\xFF" + Deflate_Raw(text, level, strategy));
        }
    }
    Seed("inflate", "short", "\x01" + Deflate_Raw(text, 9, 0));

    XTokens cube;
    XFile_AddTemplate(cube, "Mesh");
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    XFile_BeginFrame(cube, "Root", identity);
    XMesh mesh = XMesh_Cube(1.0f, true);
    mesh.uv.assign(16, 0.5f);
    mesh.faceMaterials.assign(6, 0);
    XMaterial material;
    material.texture = "cube.bmp";
    mesh.materials.push_back(material);
    XFile_AddMesh(cube, mesh);
    cube.Close();
    Seed("xfile", "cube_bin.x", XFile_Bin(cube));
    Seed("xfile", "cube_bzip.x", XFile_Bzip(cube, 300));
    Seed("mesh", "cube_bin.x", XFile_Bin(cube));
    Seed("mesh", "cube_bzip.x", XFile_Bzip(cube, 300));
    // Models that once broke a reader, kept so every run refuses them again: a building
    // far longer than the largest map, whose footprint covered millions of tiles, and a
    // material naming the folder's parent as its texture, for which the whole-file read
    // asked for the largest file offset's worth of bytes.
    XMesh longMesh = XMesh_Cube(1.0f, false);
    for (XVec3& p : longMesh.positions) p.z *= 5.4e7f;
    Seed("building_models", "long_model.x", std::string(1, '\0') + MeshFile(longMesh));
    XMesh parent = XMesh_Cube(1.0f, false);
    parent.faceMaterials.assign(6, 0);
    parent.materials.push_back(material);
    parent.materials[0].texture = "..";
    Seed("mesh", "texture_parent.x", MeshFile(parent));
}

// The page checksum of an Ogg page (its checksum field zeroed first).
uint32_t OggCrc(const std::string& page) {
    uint32_t crc = 0;
    for (unsigned char c : page) {
        crc ^= uint32_t(c) << 24;
        for (int i = 0; i < 8; ++i) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The stream with its comment header claiming count comments (the page checksum made
// right again, so the count itself is what a reader meets).
std::string OggWithCommentCount(std::string ogg, uint32_t count) {
    size_t header = ogg.find("\x03vorbis");
    size_t page = ogg.rfind("OggS", header);
    if (header == std::string::npos || page == std::string::npos || header + 11 > ogg.size()) return std::string();
    size_t vendor = header + 7;
    uint32_t vendorLen = 0;
    for (int i = 0; i < 4; ++i) vendorLen |= uint32_t(uint8_t(ogg[vendor + i])) << (8 * i);
    size_t at = vendor + 4 + vendorLen;
    if (at + 4 > ogg.size()) return std::string();
    for (int i = 0; i < 4; ++i) ogg[at + i] = char(count >> (8 * i));
    size_t segments = uint8_t(ogg[page + 26]);
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += uint8_t(ogg[page + 27 + i]);
    for (int i = 0; i < 4; ++i) ogg[page + 22 + i] = 0;
    uint32_t crc = OggCrc(ogg.substr(page, length));
    for (int i = 0; i < 4; ++i) ogg[page + 22 + i] = char(crc >> (8 * i));
    return ogg;
}

void WriteSounds() {
    for (int channels : {1, 2}) {
        std::vector<int16_t> tone = KorSound_Tone(channels, 11025, 0.05, 440.0);
        Seed("wav", "tone" + std::to_string(channels) + ".wav", KorWav_File(uint16_t(channels), 11025, 16, KorSound_Bytes(tone)));
        if (KorOgg_Available()) {
            std::string ogg = KorOgg_Encode(tone, channels, 11025);
            Seed("ogg", "tone" + std::to_string(channels) + ".ogg", ogg);
            // Comment counts that once made the decoder write past or read through a
            // null pointer: kept so every run refuses them again.
            if (channels == 1) {
                Seed("ogg", "comments_20000000.ogg", OggWithCommentCount(ogg, 0x20000000u));
                Seed("ogg", "comments_20000001.ogg", OggWithCommentCount(ogg, 0x20000001u));
                Seed("music", "comments_20000000.ogg", OggWithCommentCount(ogg, 0x20000000u));
                Seed("music", "comments_20000001.ogg", OggWithCommentCount(ogg, 0x20000001u));
            }
        }
    }
    Seed("wav", "eight_bit.wav", KorWav_File(1, 8000, 8, std::string(400, '\x80')));
}

// The demo's models, menu art, backdrops and mission mod. Their fuzzers take a set
// of files and the first byte picks the one the input replaces: a model's meshes
// before its pictures, the others' files in the order of the lists.
void TakeSets(const std::string& rel, const std::string& flat, const std::string& ext,
                      const std::string& bytes) {
    static int s_nModels = 0;
    const bool mesh = ext == ".x", picture = ext == ".bmp";
    if (mesh) Seed("mesh", flat, bytes);
    const int n = s_nModels++;
    if ((mesh || picture) && (rel.find("building_graphics/") != std::string::npos || rel.find("other_graphics/") != std::string::npos))
        Seed("building_models", flat, std::string(1, char(mesh ? n % 9 : 9 + n % 5)) + bytes);
    if ((mesh || picture) && rel.find("scene_graphics/") != std::string::npos)
        Seed("object_models", flat, std::string(1, char(mesh ? n % 7 : 7 + n % 6)) + bytes);
    static const char* const kArt[] = {"wide-options-video.bmp", "wide-help.bmp", "options_music_enable_off.bmp",
                                       "options_music_enable_on.bmp", "startup_single_off.bmp", "startup_single_on.bmp",
                                       "title-tutorial_off.bmp"};
    for (size_t i = 0; i < sizeof kArt / sizeof kArt[0]; ++i)
        if (rel == std::string("game/menu_graphics/") + kArt[i]) Seed("art", flat, std::string(1, char(i)) + bytes);
    static const char* const kBackdrops[] = {"backdrops.txt", "ridges.bmp", "reef.bmp"};
    for (size_t i = 0; i < sizeof kBackdrops / sizeof kBackdrops[0]; ++i)
        if (rel == std::string("game/backdrops/") + kBackdrops[i]) Seed("backdrop", flat, std::string(1, char(i)) + bytes);
    if (rel.find("user/mods/") == 0) {
        const bool script = rel.find("/missions/") != std::string::npos;
        if (rel.find("missions.add.txt") != std::string::npos) Seed("custom_missions", flat, std::string(1, '\0') + bytes);
        if (script) Seed("custom_missions", flat, "\x01" + bytes);
        if (fs::path(rel).filename() == "mod.txt") Seed("custom_missions", flat, "\x02" + bytes);
    }
}

// The demo files by the reader that takes them; the tables' fuzzer is told which
// table a file is by its first byte.
void TakeDemo(const fs::path& demo) {
    for (const auto& entry : fs::recursive_directory_iterator(demo)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), demo).generic_string();
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        std::string flat = rel;
        for (char& c : flat) c = (c == '/' || c == ' ') ? '_' : c;
        std::string bytes = ReadAll(entry.path());
        if (ext == ".bmp") {
            Seed("bmp", flat, bytes);
            Seed("texture", flat, bytes);
        } else if (ext == ".png") {
            Seed("png", flat, bytes);
            Seed("texture", flat, bytes);
        } else if (ext == ".x") {
            Seed("xfile", flat, bytes);
        } else if (ext == ".wav") {
            Seed("wav", flat, bytes);
        } else if (ext == ".ogg") {
            Seed("ogg", flat, bytes);
            Seed("music", flat, bytes);
        } else if (ext == ".msf") {
            Seed("words", flat, bytes);
            Seed("saves", flat, "\x01" + bytes);
            Seed("save_mods", flat, bytes);
        } else if (name == "settings.ini") {
            Seed("settings", flat, bytes);
        } else if (rel.find("presets/") != std::string::npos) {
            Seed("presets", flat, bytes);
        }
        if (ext == ".txt" || ext == ".inf") Seed("tokens", flat, bytes);
        if (name == "buildings.inf" || name == "buildings.add.txt") Seed("buildings", flat, bytes);
        if (name == "terrain_objects.inf") Seed("objects", flat, bytes);
        if (name == "advisors.txt" || name == "special_comments.txt" || name == "special_requests.txt")
            Seed("messages", flat, bytes);
        // The missions' fuzzer takes a list after an even byte and a script after an odd one.
        if (name == "missions.txt" || name == "sandbox.txt" || name == "missions.add.txt") Seed("missions", flat, std::string(1, '\0') + bytes);
        if (rel.find("missions/") != std::string::npos && ext == ".txt") Seed("missions", flat, "\x01" + bytes);
        // The mods' fuzzer takes a mod.txt after an even byte, load_order.txt after an odd one.
        if (name == "mod.txt") Seed("mods", flat, std::string(1, '\0') + bytes);
        if (name == "load_order.txt") Seed("mods", flat, "\x01" + bytes);
        if (ext == ".apf") Seed("profiles", flat, bytes);
        if (ext == ".sav") Seed("save_mods", flat, bytes);
        TakeSets(rel, flat, ext, bytes);
        for (size_t i = 0; i < kFuzzTableCount; ++i) {
            if (rel == std::string("game/") + kFuzzTableFiles[i]) Seed("tables", flat, std::string(1, char(i)) + bytes);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_seeds <folder> <demo folder>\n");
        return 2;
    }
    g_root = argv[1];
    WritePictures();
    WriteCompressed();
    WriteSounds();
    TakeDemo(argv[2]);
    // The menus' fuzzer takes "menu.txt" and "button.txt" in one input.
    Seed("menus", "menu_and_buttons", ReadAll(fs::path(argv[2]) / "game/menu.txt") + "\n#####\n" +
                                          ReadAll(fs::path(argv[2]) / "game/button.txt"));
    Seed("mods", "order", "\x01" "beta\nalpha\n");
    Seed("save_mods", "mods_block", "[EXT] mods 1\n3\ndeep_survey 1.2\nb%20mod -\nexample 0.1\n[MAP_SIZE] 21\n");
    Seed("profiles", "plain", "[PLAYER_NAME] (Ada Lee)\n[CHARACTER_INDEX] 0\n[SKILL_POINTS] 20\n[CHARM_LEVEL] 2\n[STRENGTH_LEVEL] 5\n[COMPLETED_MISSIONS] ID_m1 ID_m2\n[END]");
    printf("fuzz_seeds: %d seeds\n", g_nSeeds);
    return 0;
}
