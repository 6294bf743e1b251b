// The backdrop ring: eight heights of fading opacity round 64 segments, pulled inside
// the far plane and faded out over the map.
#include <cmath>

#include "seafloor/backdrop/kor_backdrop.h"

namespace {

// Together with kLevels this fixes the vertex count: 64 segments * 7 bands * 6 = 2688, the room
// KOR_BACKDROP_MAX_VERTICES promises. The rotation constants in KorBackdrop_BuildRing also belong
// to 64 steps.
const int kSegments = 64;
const int kLevels = 8;
const double kTwoPi = 6.283185307179586;

uint32_t colour(int alpha) { return 0x00FFFFFFu | ((uint32_t)alpha << 24); }

// NaN fails the first comparison and becomes 0.
float clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

}  // namespace

int KorBackdrop_BuildRing(BackdropVertex* out, float cx, float cz, float radius, float top, float aspect,
                          int repeats, float haze, float fade) {
    // The negated comparisons reject NaN as well.
    if (!out || !(aspect > 0.0f) || repeats <= 0 || !(radius > 0.0f) || !(top > 0.0f)) return 0;
    // Keeps the picture's proportions: radius 100, aspect 4 and 2 repeats give 628.3 / 8, about
    // 78.5.
    const float height = (float)(kTwoPi * radius / ((double)aspect * repeats));
    if (!(height > 0.0f) || !std::isfinite(height)) return 0;

    const float d = (1.0f - clamp01(haze)) * 255.0f;
    const int full = (int)(d + 0.5f);
    const int half = (int)(d * 0.5f + 0.5f);

    float f = fade < 0.0f || std::isnan(fade) ? 0.5f : (fade > 0.75f ? 0.75f : fade);
    // A low top cuts the picture off instead of squeezing it.
    const float ring = top < height ? top : height;
    float g = f * ring;
    // The fade covers at least 6 units, but this widening stops at half the ring: a ring of 100
    // with fade 0 gets 6, a ring of 10 with fade 0.25 gets 5.
    if (g < 6.0f && g < ring / 2.0f) g = fminf(6.0f, ring / 2.0f);
    // Ends no higher than the top fade begins, which keeps the levels in ascending order.
    const float foot = fminf(0.3f * ring, ring - g);

    // One minus smoothstep at quarter steps; at 0.25 it is 1 - 2.5 * 0.0625 = 0.84375.
    static const float kTopFade[5] = {1.0f, 0.84375f, 0.5f, 0.15625f, 0.0f};
    float level[kLevels];
    int alpha[kLevels];
    level[0] = 0.0f;
    alpha[0] = 0;
    level[1] = foot / 2.0f;
    alpha[1] = half;
    level[2] = foot;
    alpha[2] = full;
    for (int i = 0; i < 5; ++i) {
        level[3 + i] = ring - g + g * (0.25f * (float)i);
        alpha[3 + i] = (int)((float)full * kTopFade[i] + 0.5f);
    }

    // The circle by repeated rotation, closed exactly.
    double px[kSegments + 1], pz[kSegments + 1];
    double c = 1.0, s = 0.0;
    // Cosine and sine of one 64th of a turn.
    const double kCos = 0.99518472667219688, kSin = 0.0980171403295606;
    for (int i = 0; i < kSegments; ++i) {
        px[i] = cx + radius * c;
        pz[i] = cz + radius * s;
        double nc = c * kCos - s * kSin;
        s = s * kCos + c * kSin;
        c = nc;
    }
    // Copies the first column, since rounding in the rotation could leave a gap.
    px[kSegments] = px[0];
    pz[kSegments] = pz[0];

    int n = 0;
    auto put = [&](int k, int lv) {
        BackdropVertex& v = out[n++];
        v.x = (float)px[k];
        v.y = level[lv];
        v.z = (float)pz[k];
        v.dwColour = colour(alpha[lv]);
        // The half offset puts the ring's joint at mid-picture. With 3 mirrored repeats, u 0.5 and
        // 3.5 read the same column, whereas 0 and 3 would be opposite edges.
        v.u = (float)repeats * (float)k / (float)kSegments + 0.5f;
        v.v = 1.0f - level[lv] / height;
    };
    for (int k = 0; k < kSegments; ++k) {
        for (int b = 0; b + 1 < kLevels; ++b) {
            // Skips bands without height, as when a fade of 0.75 makes the foot end where the top
            // fade starts.
            if (!(level[b] < level[b + 1])) continue;
            put(k, b);
            put(k, b + 1);
            put(k + 1, b + 1);
            put(k, b);
            put(k + 1, b + 1);
            put(k + 1, b);
        }
    }
    return n;
}

float KorBackdrop_FitFar(BackdropVertex* vertices, int count, const float eye[3], const float depthRow[4],
                         float farPlane) {
    if (!vertices || !eye || !depthRow || count <= 0) return 1.0f;
    const float limit = 0.98f * farPlane;
    float deepest = 0.0f;
    for (int i = 0; i < count; ++i) {
        const BackdropVertex& v = vertices[i];
        float depth = v.x * depthRow[0] + v.y * depthRow[1] + v.z * depthRow[2] + depthRow[3];
        if (depth > deepest) deepest = depth;
    }
    if (!(farPlane > 0.0f) || !(deepest > limit)) return 1.0f;
    // Scaling about the eye keeps every vertex on its line of sight, so the picture looks the same
    // and only depth shrinks. Far plane 1000 and deepest 1225 give 980 / 1225 = 0.8.
    const float scale = limit / deepest;
    for (int i = 0; i < count; ++i) {
        BackdropVertex& v = vertices[i];
        v.x = eye[0] + (v.x - eye[0]) * scale;
        v.y = eye[1] + (v.y - eye[1]) * scale;
        v.z = eye[2] + (v.z - eye[2]) * scale;
    }
    return scale;
}

void KorBackdrop_MaskMap(BackdropVertex* vertices, int count, float x0, float z0, float x1, float z1,
                         float margin) {
    if (!vertices) return;
    for (int i = 0; i < count; ++i) {
        BackdropVertex& v = vertices[i];
        // The larger overshoot on either axis, negative inside. For a rectangle 0 to 100, the
        // point (130, 50) gives 30; with margin 60, t and k are 0.5 and alpha 204 becomes 102.
        float d = fmaxf(fmaxf(x0 - v.x, v.x - x1), fmaxf(z0 - v.z, v.z - z1));
        if (!(d < margin)) continue;
        float k = 0.0f;
        if (d > 0.0f && margin > 0.0f) {
            float t = d / margin;
            k = (3.0f - 2.0f * t) * t * t;
        }
        uint32_t a = v.dwColour >> 24;
        v.dwColour = (v.dwColour & 0x00FFFFFFu) | ((uint32_t)((float)a * k + 0.5f) << 24);
    }
}
