// The demo set's building models: a habitat dome, a straight tube and a kelp garden,
// each a binary X file with smooth normals, texture coordinates and materials, and
// its BMP texture (black is transparent where the game loads with a colour key).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

const float kPi = 3.14159265f;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Adds a vertex with its normal and texture coordinates; returns its number.
uint32_t Vertex(XMesh& m, XVec3 p, XVec3 n, float u, float v) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(u);
    m.uv.push_back(v);
    return (uint32_t)m.positions.size() - 1;
}

// Adds a quad whose normals are the vertices' own.
void Quad(XMesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.faces.push_back({a, b, c, d});
    m.normalFaces.push_back({a, b, c, d});
}

// A surface of revolution about y: rings of (radius, height, normal x, normal y) from
// bottom to top, seg segments around, the texture's v running up the rings.
void Lathe(XMesh& m, const std::vector<std::vector<float>>& rings, int seg, float v0, float v1) {
    uint32_t base = (uint32_t)m.positions.size();
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::vector<float>& ring = rings[r];
        float v = v1 + (v0 - v1) * (float)r / (float)(rings.size() - 1);
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * kPi * (float)s / (float)seg;
            float c = std::cos(a), sn = std::sin(a);
            Vertex(m, {ring[0] * c, ring[1], ring[0] * sn}, {ring[2] * c, ring[3], ring[2] * sn}, (float)s / (float)seg,
                   v);
        }
    }
    uint32_t row = (uint32_t)seg + 1;
    for (uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (uint32_t s = 0; s < (uint32_t)seg; ++s) {
            uint32_t a = base + r * row + s;
            Quad(m, a, a + row, a + row + 1, a + 1);
        }
}

XMaterial Material(float r, float g, float b, float power, const std::string& texture) {
    XMaterial mat;
    mat.diffuse[0] = r;
    mat.diffuse[1] = g;
    mat.diffuse[2] = b;
    mat.diffuse[3] = 1;
    mat.power = power;
    mat.specular[0] = mat.specular[1] = mat.specular[2] = power > 0 ? 0.4f : 0.0f;
    mat.texture = texture;
    return mat;
}

void UseMaterial(XMesh& m, const XMaterial& mat) {
    m.materials = {mat};
    m.faceMaterials = {0};
}

std::string File(const std::vector<std::pair<XMesh, float>>& parts) {
    XTokens t;
    XFile_AddTemplate(t, "Mesh");
    XFile_BeginFrame(t, "Root", kIdentity);
    for (const auto& part : parts) {
        float lift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, part.second, 0, 1};
        XFile_BeginFrame(t, part.first.name + "Frame", lift);
        XFile_AddMesh(t, part.first);
        t.Close();
    }
    t.Close();
    return XFile_Bin(t);
}

// A dome on a ring wall, two tiles across: the wall in a frame of its own, the dome in
// one lifted onto it.
std::string HabitatDome() {
    const float radius = 2.7f, wall = 0.6f;
    XMesh base;
    base.name = "Wall";
    Lathe(base, {{radius, 0, 1, 0}, {radius, wall, 1, 0}}, 24, 0.75f, 1.0f);
    UseMaterial(base, Material(0.8f, 0.8f, 0.75f, 0, "habitat_dome.bmp"));
    XMesh dome;
    dome.name = "Dome";
    std::vector<std::vector<float>> rings;
    for (int i = 0; i <= 8; ++i) {
        float a = 0.5f * kPi * (float)i / 8.0f;
        float c = std::cos(a), s = std::sin(a);
        rings.push_back({radius * c, radius * 0.8f * s, c, s});
    }
    Lathe(dome, rings, 24, 0.0f, 0.75f);
    UseMaterial(dome, Material(0.7f, 0.85f, 0.95f, 20, "habitat_dome.bmp"));
    return File({{base, 0.0f}, {dome, wall}});
}

// A tube along x across one tile, with a flange at each end.
std::string TubeStraight() {
    XMesh tube;
    tube.name = "Tube";
    const int seg = 12;
    const float r = 0.55f, flange = 0.65f, y = flange;  // the flanges rest on the ground
    auto ring = [&](float x, float radius, float u) {
        uint32_t first = (uint32_t)tube.positions.size();
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * kPi * (float)s / (float)seg;
            Vertex(tube, {x, y + radius * std::cos(a), radius * std::sin(a)}, {0, std::cos(a), std::sin(a)}, u,
                   (float)s / (float)seg);
        }
        return first;
    };
    const float xs[] = {-1.5f, -1.35f, -1.35f, 1.35f, 1.35f, 1.5f};
    const float rs[] = {flange, flange, r, r, flange, flange};
    std::vector<uint32_t> firsts;
    for (int i = 0; i < 6; ++i)
        firsts.push_back(ring(xs[i], rs[i], (xs[i] + 1.5f) / 3.0f));
    for (int i = 0; i + 1 < 6; ++i) {
        if (i == 1 || i == 3)
            continue;  // the steps between flange and tube are flat rings below
        for (uint32_t s = 0; s < (uint32_t)seg; ++s)
            Quad(tube, firsts[i] + s, firsts[i] + s + 1, firsts[i + 1] + s + 1, firsts[i + 1] + s);
    }
    // The flanges' inner faces: flat rings facing along the tube.
    for (int side = 0; side < 2; ++side) {
        float x = side ? 1.35f : -1.35f, nx = side ? -1.0f : 1.0f;  // facing the tube's middle
        uint32_t outer = (uint32_t)tube.positions.size();
        for (int s = 0; s <= seg; ++s) {
            float a = 2 * kPi * (float)s / (float)seg;
            Vertex(tube, {x, y + flange * std::cos(a), flange * std::sin(a)}, {nx, 0, 0}, 0.5f, 0.0f);
            Vertex(tube, {x, y + r * std::cos(a), r * std::sin(a)}, {nx, 0, 0}, 0.5f, 0.1f);
        }
        for (uint32_t s = 0; s < (uint32_t)seg; ++s) {
            uint32_t a = outer + 2 * s;
            if (side)
                Quad(tube, a, a + 1, a + 3, a + 2);
            else
                Quad(tube, a, a + 2, a + 3, a + 1);
        }
    }
    UseMaterial(tube, Material(0.75f, 0.78f, 0.8f, 12, "tube_straight.bmp"));
    return File({{tube, 0.0f}});
}

// A planter with four fronds of kelp, each two crossed quads.
std::string KelpGarden() {
    XMesh bed;
    bed.name = "Bed";
    const float h = 1.3f, top = 0.3f;
    // Four sides and the top of a low box; the texture's left half is soil.
    const XVec3 n[5] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    for (int side = 0; side < 4; ++side) {
        float c0 = std::cos(kPi / 2 * (float)side), s0 = std::sin(kPi / 2 * (float)side);
        auto corner = [&](float a, float b, float y) {
            return XVec3{a * c0 - b * s0, y, a * s0 + b * c0};
        };
        uint32_t a = Vertex(bed, corner(-h, -h, 0), n[side], 0.0f, 1.0f);
        uint32_t b = Vertex(bed, corner(-h, -h, top), n[side], 0.0f, 0.8f);
        uint32_t c = Vertex(bed, corner(h, -h, top), n[side], 0.5f, 0.8f);
        uint32_t d = Vertex(bed, corner(h, -h, 0), n[side], 0.5f, 1.0f);
        Quad(bed, a, b, c, d);
    }
    uint32_t a = Vertex(bed, {-h, top, -h}, n[4], 0.0f, 0.5f);
    uint32_t b = Vertex(bed, {-h, top, h}, n[4], 0.0f, 0.0f);
    uint32_t c = Vertex(bed, {h, top, h}, n[4], 0.5f, 0.0f);
    uint32_t d = Vertex(bed, {h, top, -h}, n[4], 0.5f, 0.5f);
    Quad(bed, a, b, c, d);
    UseMaterial(bed, Material(0.6f, 0.5f, 0.4f, 0, "kelp_garden.bmp"));

    XMesh kelp;
    kelp.name = "Kelp";
    const float spots[4][2] = {{-0.6f, -0.6f}, {0.6f, -0.5f}, {-0.5f, 0.6f}, {0.55f, 0.55f}};
    for (const auto& spot : spots) {
        for (int cross = 0; cross < 2; ++cross) {
            float dx = cross ? 0.0f : 0.45f, dz = cross ? 0.45f : 0.0f;
            XVec3 normal = cross ? XVec3{1, 0, 0} : XVec3{0, 0, 1};
            uint32_t p = Vertex(kelp, {spot[0] - dx, 0, spot[1] - dz}, normal, 0.5f, 1.0f);
            uint32_t q = Vertex(kelp, {spot[0] - dx, 2.0f, spot[1] - dz}, normal, 0.5f, 0.0f);
            uint32_t r = Vertex(kelp, {spot[0] + dx, 2.0f, spot[1] + dz}, normal, 1.0f, 0.0f);
            uint32_t s = Vertex(kelp, {spot[0] + dx, 0, spot[1] + dz}, normal, 1.0f, 1.0f);
            Quad(kelp, p, q, r, s);
            Quad(kelp, s, r, q, p);  // seen from both sides
        }
    }
    UseMaterial(kelp, Material(0.4f, 0.8f, 0.4f, 0, "kelp_garden.bmp"));
    return File({{bed, 0.0f}, {kelp, top}});
}

const int kTex = 64;

// A 64 x 64 texture from a colour function (0x00RRGGBB); pure black stays transparent
// where the game applies its colour key, so opaque texels keep a little light.
std::string Texture(uint32_t (*colour)(int x, int y)) {
    std::vector<uint32_t> pixels((size_t)kTex * kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x)
            pixels[(size_t)y * kTex + x] = colour(x, y);
    return Bmp_Write(kTex, kTex, pixels, BmpSpec());
}

uint32_t Rgb(int r, int g, int b) { return (uint32_t)(r << 16 | g << 8 | b); }

// Hull panels with rivet lines; the bottom quarter (the wall) has round windows.
uint32_t HabitatTexel(int x, int y) {
    if (y >= 48) {
        int cx = x % 16 - 8, cy = y - 56;
        if (cx * cx + cy * cy < 20)
            return Rgb(120, 200, 230);
        return Rgb(150, 150, 140);
    }
    bool seam = x % 16 == 0 || y % 12 == 0;
    int shade = 170 + ((x / 16 + y / 12) % 2) * 20;
    return seam ? Rgb(90, 95, 100) : Rgb(shade, shade + 10, shade + 20);
}

// Metal with bands at the flanges.
uint32_t TubeTexel(int x, int y) {
    bool band = x < 5 || x >= kTex - 5 || (x > 29 && x < 34);
    int shine = 150 + (int)(60 * std::sin(kPi * (float)y / (float)kTex));
    return band ? Rgb(shine / 2 + 40, shine / 2 + 30, 40) : Rgb(shine, shine + 5, shine + 10);
}

// Left half: soil and stones; right half: a kelp frond on black.
uint32_t KelpTexel(int x, int y) {
    if (x < kTex / 2) {
        bool stone = ((x * 7 + y * 13) % 23) == 0;
        return stone ? Rgb(120, 120, 110) : Rgb(80 + (x * y) % 20, 60, 40);
    }
    float u = (float)(x - kTex / 2) / (float)(kTex / 2) - 0.5f;  // -0.5 .. 0.5 across
    float v = (float)y / (float)kTex;
    float wave = 0.12f * std::sin(v * 9.0f);
    float width = 0.08f + 0.25f * (1.0f - v) * v * 2.0f;
    if (std::fabs(u - wave) < width)
        return Rgb(40, 150 + (y % 8) * 8, 60);
    return 0;
}

}  // namespace

bool Demo_WriteModels(const DemoFolders& folders) {
    const std::string dir = "building_graphics/";
    return Demo_WriteFile(folders.game, dir + "habitat_dome.x", HabitatDome()) &&
           Demo_WriteFile(folders.game, dir + "habitat_dome.bmp", Texture(HabitatTexel)) &&
           Demo_WriteFile(folders.game, dir + "tube_straight.x", TubeStraight()) &&
           Demo_WriteFile(folders.game, dir + "tube_straight.bmp", Texture(TubeTexel)) &&
           Demo_WriteFile(folders.game, dir + "kelp_garden.x", KelpGarden()) &&
           Demo_WriteFile(folders.game, dir + "kelp_garden.bmp", Texture(KelpTexel));
}
