// The demo set's models of the other building types, built from boxes: each with its
// texture and panel picture, one with a tweened part (the oxygen plant's bellows), one
// with night-light frames (the power plant), rotors, a glow, signs with frames; the
// three construction stages; and the raise, lower, demolish and hunting tools.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

struct Span {
    float x0, x1, y0, y1, z0, z1;
};

// Appends a box with one normal per side and the whole texture on every side.
void AddBox(XMesh& m, const Span& s) {
    const XVec3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    auto corner = [&](int side, int k) -> XVec3 {
        const float a = k == 1 || k == 2 ? 1.0f : 0.0f, b = k >= 2 ? 1.0f : 0.0f;
        auto lerp = [](float lo, float hi, float t) { return lo + (hi - lo) * t; };
        switch (side) {
            case 0: return {lerp(s.x0, s.x1, a), lerp(s.y0, s.y1, b), s.z0};
            case 1: return {lerp(s.x1, s.x0, a), lerp(s.y0, s.y1, b), s.z1};
            case 2: return {s.x0, lerp(s.y0, s.y1, b), lerp(s.z1, s.z0, a)};
            case 3: return {s.x1, lerp(s.y0, s.y1, b), lerp(s.z0, s.z1, a)};
            case 4: return {lerp(s.x0, s.x1, a), s.y0, lerp(s.z1, s.z0, b)};
            default: return {lerp(s.x0, s.x1, a), s.y1, lerp(s.z0, s.z1, b)};
        }
    };
    for (int side = 0; side < 6; ++side) {
        const uint32_t base = (uint32_t)m.positions.size();
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            m.positions.push_back(corner(side, k));
            m.normals.push_back(n[side]);
            m.uv.push_back(uv[k][0]);
            m.uv.push_back(uv[k][1]);
        }
        m.faces.push_back({base, base + 3, base + 2, base + 1});
    }
}

// A model file of boxes with the model's texture.
std::string Boxes(const std::vector<Span>& boxes, const std::string& texture) {
    XMesh m;
    for (const Span& s : boxes) AddBox(m, s);
    XMaterial mat;
    mat.texture = texture;
    m.materials = {mat};
    m.faceMaterials = {0};
    XTokens t;
    XFile_AddMesh(t, m);
    return XFile_Bin(t);
}

// A 32 x 32 picture: a base colour with a lighter frame and a darker band.
std::string Picture(uint32_t colour, int band) {
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t c = colour;
            if (x < 2 || y < 2 || x > 29 || y > 29) c = (colour >> 1 & 0x7F7F7F) + 0x404040;
            if (y / 4 == band % 8) c = colour >> 1 & 0x7F7F7F;
            pixels[(size_t)y * 32 + x] = c | 0x010101;  // never the transparent black
        }
    return Bmp_Write(32, 32, pixels, BmpSpec());
}

// One model file or picture of the set.
struct Piece {
    std::string rel;
    std::string bytes;
};

// The files of one building type: body, texture, and the parts it has.
void Type(std::vector<Piece>& out, const std::string& name, const std::vector<Span>& body, uint32_t colour) {
    const std::string dir = "building_graphics/" + name;
    out.push_back({dir + ".x", Boxes(body, name + ".bmp")});
    out.push_back({dir + ".bmp", Picture(colour, 6)});
}

const float kOne = 1.4f;   // half a one-tile footprint
const float kTwo = 2.8f;   // half a two-tile footprint

std::vector<Piece> BuildingPieces() {
    std::vector<Piece> p;
    Type(p, "tube_junction", {{-kOne, kOne, 0.1f, 1.2f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.1f, 1.2f, -kOne, kOne}},
         0xA0A8B0);
    // The relay mast turns its dish.
    Type(p, "relay_mast", {{-0.3f, 0.3f, 0, 4.0f, -0.3f, 0.3f}, {-kOne, kOne, 0, 0.3f, -kOne, kOne}}, 0x909090);
    p.push_back({"building_graphics/relay_mastr.x",
                 Boxes({{-1.2f, 1.2f, 4.0f, 4.3f, -0.2f, 0.2f}, {-0.2f, 0.2f, 3.8f, 4.6f, -0.2f, 0.2f}}, "")});
    // The power plant: two blocks and a chimney whose top glows; its windows light up
    // in turn by night.
    Type(p, "power_plant",
         {{-kTwo, 0.5f, 0, 2.5f, -kTwo, kTwo}, {0.8f, kTwo, 0, 1.6f, -kTwo, 0}, {1.2f, 2.2f, 0, 4.0f, 1.0f, 2.0f}},
         0xB07040);
    p.push_back({"building_graphics/power_plantt.x", Boxes({{1.25f, 2.15f, 4.0f, 4.3f, 1.05f, 1.95f}}, "")});
    for (int i = 0; i < 3; ++i)
        p.push_back({"building_graphics/power_plantn" + std::to_string(i) + ".bmp", Picture(0xFFD060, i * 2)});
    Type(p, "water_filter", {{-1.2f, 1.2f, 0, 2.2f, -1.2f, 1.2f}}, 0x4080C0);
    // The oxygen plant's bellows rise and fall between two key frames.
    Type(p, "oxygen_plant", {{-kOne, kOne, 0, 1.2f, -kOne, kOne}}, 0x60B0A0);
    p.push_back({"building_graphics/oxygen_planta1.x", Boxes({{-0.8f, 0.8f, 1.2f, 1.6f, -0.8f, 0.8f}}, "")});
    p.push_back({"building_graphics/oxygen_planta2.x", Boxes({{-0.8f, 0.8f, 1.2f, 2.6f, -0.8f, 0.8f}}, "")});
    // The gold mine's winding wheel turns over the shaft.
    Type(p, "gold_mine", {{-kTwo, kTwo, 0, 0.8f, -kTwo, kTwo}, {-0.4f, 0.4f, 0.8f, 3.0f, -1.8f, 1.8f}}, 0xC0A040);
    p.push_back({"building_graphics/gold_miner.x", Boxes({{-0.1f, 0.1f, 2.2f, 3.8f, -0.8f, 0.8f}}, "")});
    // The research lab shows a sign of three frames and a second sign by its door.
    Type(p, "research_lab", {{-kTwo, kTwo, 0, 2.0f, -kTwo, kTwo}}, 0xD0D0E0);
    p.push_back({"building_graphics/research_labd.x", Boxes({{-1.5f, 1.5f, 2.0f, 3.0f, -0.1f, 0.1f}}, "")});
    for (int i = 0; i < 3; ++i)
        p.push_back({"building_graphics/research_labd" + std::to_string(i) + ".bmp", Picture(0x3060F0, i * 3)});
    p.push_back({"building_graphics/research_labs.x", Boxes({{-0.6f, 0.6f, 0.2f, 1.2f, -2.9f, -2.85f}}, "")});
    p.push_back({"building_graphics/research_labs0.bmp", Picture(0x40FF40, 1)});
    Type(p, "defence_tower", {{-1.0f, 1.0f, 0, 5.0f, -1.0f, 1.0f}, {-kOne, kOne, 5.0f, 5.6f, -kOne, kOne}}, 0x806060);
    return p;
}

// The construction stages are modelled for one tile by one level: a frame of posts,
// then walls half up, then walls with a roof frame.
std::vector<Piece> StagePieces() {
    std::vector<Piece> p;
    std::vector<Span> posts;
    for (float x : {-1.4f, 1.2f})
        for (float z : {-1.4f, 1.2f}) posts.push_back({x, x + 0.2f, 0, 1.6f, z, z + 0.2f});
    const std::vector<Span> half = {{-1.4f, 1.4f, 0, 0.8f, -1.4f, 1.4f}};
    std::vector<Span> roof = posts;
    roof.push_back({-1.4f, 1.4f, 0, 1.2f, -1.4f, 1.4f});
    roof.push_back({-1.4f, 1.4f, 1.5f, 1.6f, -0.1f, 0.1f});
    const std::vector<Span>* stages[3] = {&posts, &half, &roof};
    for (int i = 0; i < 3; ++i) {
        const std::string base = "building_graphics/c" + std::to_string(i);
        p.push_back({base + ".x", Boxes(*stages[i], "c" + std::to_string(i) + ".bmp")});
        p.push_back({base + ".bmp", Picture(0xC0B070, i + 2)});
    }
    return p;
}

// A tool: its static model and two key frames it rocks between.
void Tool(std::vector<Piece>& out, const std::string& name, const std::vector<Span>& body, float lift) {
    const std::string dir = "other_graphics/" + name;
    out.push_back({dir + ".x", Boxes(body, "")});
    const std::vector<Span> tip = {{-0.3f, 0.3f, 0.4f, 0.8f, -0.3f, 0.3f}};
    std::vector<Span> raised = tip;
    raised[0].y0 += lift;
    raised[0].y1 += lift;
    out.push_back({dir + "_a1.x", Boxes(tip, "")});
    out.push_back({dir + "_a2.x", Boxes(raised, "")});
}

std::vector<Piece> ToolPieces() {
    std::vector<Piece> p;
    Tool(p, "raise", {{-0.15f, 0.15f, 0, 0.4f, -0.15f, 0.15f}}, 0.5f);
    Tool(p, "lower", {{-0.15f, 0.15f, 0.8f, 1.2f, -0.15f, 0.15f}}, -0.4f);
    // Drawn lying over the building, scaled to its footprint.
    Tool(p, "demolish", {{-1.4f, 1.4f, -0.1f, 0.1f, -0.2f, 0.2f}, {-0.2f, 0.2f, -0.1f, 0.1f, -1.4f, 1.4f}}, 0.3f);
    Tool(p, "hunting", {{-0.1f, 0.1f, 0, 1.0f, -0.1f, 0.1f}, {-0.5f, 0.5f, 1.0f, 1.1f, -0.1f, 0.1f}}, 0.3f);
    return p;
}

}  // namespace

bool Demo_WriteBuildingModels(const DemoFolders& folders) {
    for (const auto& pieces : {BuildingPieces(), StagePieces(), ToolPieces()})
        for (const Piece& piece : pieces)
            if (!Demo_WriteFile(folders.game, piece.rel, piece.bytes)) return false;
    // The panel pictures: by index for the types of "buildings.inf" (ten of them),
    // by model name for the type the mod adds.
    for (int i = 0; i < 10; ++i)
        if (!Demo_WriteFile(folders.game, "building_graphics/desc_p_" + std::to_string(i) + ".bmp",
                            Picture(0x5080A0 + (uint32_t)i * 0x0A0A00, i)))
            return false;
    return Demo_WriteFile(folders.game, "building_graphics/desc_p_kelp_garden.bmp", Picture(0x40A050, 3));
}
