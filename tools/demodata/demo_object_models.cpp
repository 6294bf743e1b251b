// The demo's object models in "scene_graphics", one for every object type of
// "terrain_objects.inf" that has a model: swimming darters and a lantern fish with a
// glowing lure (two key frames each), the supply submarine with a turning sonar mast,
// a blinking hull sign and lit windows at night, the patrol submarine with its sail
// and hydroplanes, the raider and its drone with glowing engines, the torpedo, the
// two disasters' ground marks, the treasure chest closed and open, the rubble of a
// demolished building, a brain coral, and one of each further wildlife group:
// glassfish, a reef shark, kelp, a sunken anchor and a vent with a glowing mouth. The
// game recomputes the normals, so the files hold positions, faces and texture
// coordinates.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"
#include "tools/writers/bmp_writer.h"
#include "tools/writers/xfile_writer.h"

namespace {

const float kTau = 6.2831853f;

// A closed body around the z axis (the heading): rings from tail (z = -rz) to nose
// (z = +rz), each an ellipse of rx by ry scaled by the body's profile; shape moves a
// point after it is placed (for bends and bumps).
struct Body {
    float rx = 1, ry = 1, rz = 1;
    float cx = 0, cy = 0, cz = 0;
    int rings = 8, around = 10;
    std::function<void(XVec3&)> shape;
};

Body MakeBody(float rx, float ry, float rz) {
    Body b;
    b.rx = rx, b.ry = ry, b.rz = rz;
    return b;
}

void AddBody(XMesh& m, const Body& b) {
    const uint32_t first = (uint32_t)m.positions.size();
    for (int r = 0; r <= b.rings; ++r) {
        const float t = (float)r / (float)b.rings;        // 0 at the tail, 1 at the nose
        const float a = (t - 0.5f) * 3.14159265f;         // -pi/2 .. pi/2 along the body
        const float w = std::cos(a);
        for (int s = 0; s <= b.around; ++s) {
            const float u = (float)s / (float)b.around;
            XVec3 p = {b.rx * w * std::cos(u * kTau), b.ry * w * std::sin(u * kTau), b.rz * std::sin(a)};
            if (b.shape) b.shape(p);
            m.positions.push_back({p.x + b.cx, p.y + b.cy, p.z + b.cz});
            m.uv.push_back(u);
            m.uv.push_back(t);
        }
    }
    const uint32_t row = (uint32_t)b.around + 1;
    for (uint32_t r = 0; r < (uint32_t)b.rings; ++r)
        for (uint32_t s = 0; s < (uint32_t)b.around; ++s) {
            const uint32_t v = first + r * row + s;
            m.faces.push_back({v, v + 1, v + row + 1, v + row});
        }
}

// An axis-aligned block from lo to hi, each side with the whole texture.
void AddBlock(XMesh& m, XVec3 lo, XVec3 hi) {
    const XVec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                        {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int sides[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (const auto& side : sides) {
        const uint32_t v = (uint32_t)m.positions.size();
        for (int k = 0; k < 4; ++k) {
            m.positions.push_back(c[side[k]]);
            m.uv.push_back(uv[k][0]);
            m.uv.push_back(uv[k][1]);
        }
        m.faces.push_back({v, v + 1, v + 2, v + 3});
    }
}

// A flat fin seen from both sides: a triangle in the plane x = 0.
void AddFin(XMesh& m, XVec3 a, XVec3 b, XVec3 c) {
    const uint32_t v = (uint32_t)m.positions.size();
    for (const XVec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.uv.push_back(0.5f);
        m.uv.push_back(0.9f);
    }
    m.faces.push_back({v, v + 1, v + 2});
    m.faces.push_back({v, v + 2, v + 1});
}

std::string File(const XMesh& m) {
    XTokens t;
    XFile_AddMesh(t, m);
    return XFile_Bin(t);
}

// A fish of length 2 x rz whose rear half bends sideways by bend (a key frame of its
// swimming), with a tail fin.
std::string Fish(float rx, float ry, float rz, float bend) {
    XMesh m;
    Body b = MakeBody(rx, ry, rz);
    b.shape = [=](XVec3& p) {
        const float back = p.z < 0 ? -p.z / rz : 0.0f;
        p.x += bend * back * back * rz * 0.5f;
    };
    AddBody(m, b);
    const float tail = bend * rz * 0.5f;
    AddFin(m, {tail, 0, -rz}, {tail * 1.4f, ry * 1.5f, -rz * 1.45f}, {tail * 1.4f, -ry * 1.5f, -rz * 1.45f});
    return File(m);
}

std::string Blob(const Body& b) {
    XMesh m;
    AddBody(m, b);
    return File(m);
}

std::string Blocks(const std::vector<std::pair<XVec3, XVec3>>& blocks) {
    XMesh m;
    for (const auto& b : blocks) AddBlock(m, b.first, b.second);
    return File(m);
}

std::string SupplySub() {
    XMesh m;
    AddBody(m, MakeBody(1.1f, 0.9f, 3.4f));
    AddBlock(m, {-0.35f, 0.6f, 0.2f}, {0.35f, 1.6f, 1.4f});  // the tower
    AddFin(m, {0, 0.3f, -3.0f}, {0, 1.2f, -3.6f}, {0, 0.3f, -2.2f});
    return File(m);
}

// The patrol submarine: a slim hull with a sail, a rudder and hydroplanes at the stern.
std::string PatrolSub() {
    XMesh m;
    AddBody(m, MakeBody(0.7f, 0.6f, 2.6f));
    AddBlock(m, {-0.2f, 0.4f, 0.4f}, {0.2f, 1.1f, 1.2f});    // the sail
    AddBlock(m, {-1.0f, -0.05f, -2.2f}, {1.0f, 0.05f, -1.8f});  // the hydroplanes
    AddFin(m, {0, 0.2f, -2.3f}, {0, 0.9f, -2.8f}, {0, 0.2f, -1.7f});
    return File(m);
}

// The raider: a flat wedge of two slanted bodies.
std::string Raider() {
    XMesh m;
    Body hull = MakeBody(1.8f, 0.45f, 2.6f);
    hull.shape = [](XVec3& p) { p.x *= 0.35f + 0.65f * (1.0f - (p.z + 2.6f) / 5.2f); };
    AddBody(m, hull);
    AddBlock(m, {-2.2f, -0.1f, -2.0f}, {2.2f, 0.1f, -1.2f});  // the wings
    return File(m);
}

// Texture pictures, 32 by 32, from a colour function (0x00RRGGBB; pure black is
// transparent where the game keys it out).
const int kTex = 32;

uint32_t Rgb(int r, int g, int b) { return (uint32_t)(r << 16 | g << 8 | b); }

std::string Picture(const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> pixels((size_t)kTex * kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) pixels[(size_t)y * kTex + x] = colour(x, y);
    return Bmp_Write(kTex, kTex, pixels, BmpSpec());
}

// A fish's skin: a darker back, a light belly and stripes along the body.
std::string Scales(int r, int g, int b) {
    return Picture([=](int x, int y) {
        const float back = std::fabs((float)x / kTex - 0.25f) < 0.25f ? 0.7f : 1.0f;
        const float stripe = (y / 4) % 2 ? 1.0f : 0.85f;
        return Rgb((int)(r * back * stripe), (int)(g * back * stripe), (int)(b * back * stripe));
    });
}

// Plates with seams; windows (lit: night) in a row when asked.
std::string Plates(int r, int g, int b, bool windows, bool lit) {
    return Picture([=](int x, int y) {
        const bool window = windows && y >= 12 && y < 16 && x % 6 < 3;
        if (lit) return window ? Rgb(90, 80, 30) : 0u;  // added at night: only the windows glow
        if (window) return Rgb(30, 40, 60);
        const bool seam = x % 8 == 0 || y % 8 == 0;
        return seam ? Rgb(r / 2 + 10, g / 2 + 10, b / 2 + 10) : Rgb(r, g, b);
    });
}

// Two frames of a hull sign: an arrow lit on alternate frames.
std::string Sign(int frame) {
    return Picture([=](int x, int y) {
        const bool arrow = std::abs(x - 16) + std::abs(y - 16) < 10 && x >= 10;
        return arrow == (frame == 0) ? Rgb(240, 200, 40) : Rgb(40, 40, 50);
    });
}

std::string Noise(int r, int g, int b) {
    return Picture([=](int x, int y) {
        const int n = (x * 37 + y * 91 + x * y * 7) % 40;
        return Rgb(r + n / 2, g + n / 2, b + n / 3);
    });
}

}  // namespace

bool Demo_WriteObjectModels(const DemoFolders& folders) {
    Body lure = MakeBody(0.18f, 0.18f, 0.18f);
    lure.cy = 0.55f, lure.cz = 0.95f;
    Body coral = MakeBody(1.0f, 0.7f, 1.0f);
    coral.rings = 10, coral.around = 14;
    coral.shape = [](XVec3& p) {
        const float bump = 1.0f + 0.12f * std::sin(p.x * 9.0f) * std::sin(p.z * 9.0f);
        p = {p.x * bump, p.y * bump + 0.5f, p.z * bump};
    };
    Body engine = MakeBody(0.35f, 0.25f, 0.3f);
    engine.cz = -2.5f;
    Body droneEngine = MakeBody(0.2f, 0.2f, 0.2f);
    droneEngine.cz = -0.8f;
    // A vent: a squat cone of rock with a glowing mouth.
    Body vent = MakeBody(1.4f, 0.9f, 1.4f);
    vent.shape = [](XVec3& p) { p = {p.x * (1.2f - std::fabs(p.y)), std::fabs(p.y), p.z * (1.2f - std::fabs(p.y))}; };
    Body mouth = MakeBody(0.3f, 0.1f, 0.3f);
    mouth.cy = 0.9f;
    const struct { const char* name; std::string data; } files[] = {
        {"darter_a1.x", Fish(0.25f, 0.35f, 0.8f, 0.35f)},
        {"darter_a2.x", Fish(0.25f, 0.35f, 0.8f, -0.35f)},
        {"darter_1_a1.x", Fish(0.28f, 0.38f, 0.85f, 0.3f)},
        {"darter_1_a2.x", Fish(0.28f, 0.38f, 0.85f, -0.3f)},
        {"lanternfish_a1.x", Fish(0.35f, 0.45f, 0.9f, 0.2f)},
        {"lanternfish_a2.x", Fish(0.35f, 0.45f, 0.9f, -0.2f)},
        {"lanternfish_t.x", Blob(lure)},
        {"supply_sub.x", SupplySub()},
        {"supply_sub_r.x", Blocks({{{-0.9f, 1.6f, 0.75f}, {0.9f, 1.7f, 0.85f}}})},
        {"supply_sub_d.x", Blocks({{{0.36f, 0.8f, 0.4f}, {0.38f, 1.4f, 1.2f}}})},
        {"patrol_sub.x", PatrolSub()},
        {"raider.x", Raider()},
        {"raider_t.x", Blob(engine)},
        {"drone.x", Blob(MakeBody(0.4f, 0.3f, 0.8f))},
        {"drone_t.x", Blob(droneEngine)},
        {"Torpedo.x", Blob(MakeBody(0.15f, 0.15f, 0.9f))},
        {"disaster_2.x", Blob(MakeBody(3.0f, 0.3f, 3.0f))},
        {"disaster_9.x", Blocks({{{-3.0f, 0.0f, -0.4f}, {-0.5f, 0.05f, 0.3f}}, {{-0.6f, 0.0f, -0.2f}, {3.0f, 0.05f, 0.5f}}})},
        {"treasure.x", Blocks({{{-0.5f, 0.0f, -0.35f}, {0.5f, 0.6f, 0.35f}}})},
        {"treasure1.x", Blocks({{{-0.5f, 0.0f, -0.35f}, {0.5f, 0.45f, 0.35f}}, {{-0.5f, 0.45f, 0.3f}, {0.5f, 1.0f, 0.4f}}})},
        {"demolished.x", Blocks({{{-1.2f, 0.0f, -0.8f}, {0.2f, 0.5f, 0.4f}},
                                 {{0.1f, 0.0f, -0.2f}, {1.1f, 0.8f, 0.9f}},
                                 {{-0.6f, 0.0f, 0.5f}, {0.0f, 0.3f, 1.2f}}})},
        {"coral.x", Blob(coral)},
        {"pf_glassfish_a1.x", Fish(0.12f, 0.2f, 0.45f, 0.4f)},
        {"pf_glassfish_a2.x", Fish(0.12f, 0.2f, 0.45f, -0.4f)},
        {"shark_reef_a1.x", Fish(0.4f, 0.5f, 2.2f, 0.25f)},
        {"shark_reef_a2.x", Fish(0.4f, 0.5f, 2.2f, -0.25f)},
        {"weed_kelp.x", Blocks({{{-0.05f, 0.0f, -0.3f}, {0.05f, 3.5f, 0.0f}},
                                {{0.2f, 0.0f, 0.1f}, {0.3f, 2.6f, 0.4f}},
                                {{-0.4f, 0.0f, 0.2f}, {-0.3f, 3.0f, 0.5f}}})},
        {"anchor_old.x", Blocks({{{-0.1f, 0.0f, -0.1f}, {0.1f, 2.2f, 0.1f}},
                                 {{-0.9f, 0.0f, -0.1f}, {0.9f, 0.2f, 0.1f}},
                                 {{-0.5f, 1.9f, -0.08f}, {0.5f, 2.0f, 0.08f}}})},
        {"volcano_vent.x", Blob(vent)},
        {"volcano_vent_t.x", Blob(mouth)},
        {"darter_0.bmp", Scales(120, 150, 190)},
        {"darter_gold_0.bmp", Scales(230, 180, 60)},
        {"lanternfish_0.bmp", Scales(70, 60, 110)},
        {"supply_sub_0.bmp", Plates(200, 170, 60, true, false)},
        {"supply_sub_0_n.bmp", Plates(0, 0, 0, true, true)},
        {"supply_sub_d_0.bmp", Sign(0)},
        {"supply_sub_d_1.bmp", Sign(1)},
        {"patrol_sub_0.bmp", Plates(70, 90, 120, true, false)},
        {"raider_0.bmp", Plates(110, 40, 40, false, false)},
        {"torpedo_0.bmp", Plates(150, 150, 160, false, false)},
        {"silt_0.bmp", Noise(110, 95, 70)},
        {"fissure_0.bmp", Noise(40, 30, 30)},
        {"chest_0.bmp", Plates(140, 90, 40, false, false)},
        {"chest_open_0.bmp", Plates(160, 110, 50, false, false)},
        {"rubble_0.bmp", Noise(100, 100, 95)},
        {"coral_0.bmp", Noise(200, 110, 120)},
        {"glassfish_0.bmp", Scales(190, 210, 220)},
        {"shark_reef_0.bmp", Scales(110, 120, 130)},
        {"kelp_0.bmp", Noise(40, 120, 50)},
        {"rust_0.bmp", Noise(120, 60, 30)},
        {"vent_0.bmp", Noise(60, 50, 45)},
    };
    for (const auto& f : files)
        if (!Demo_WriteFile(folders.game, std::string("scene_graphics/") + f.name, f.data)) return false;
    return true;
}
