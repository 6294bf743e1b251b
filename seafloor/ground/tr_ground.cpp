// The ground layers' arithmetic: weights from the height field, the light clamp's
// factors, and the colour sums and recolouring of the layer textures.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "seafloor/ground/kor_ground.h"

namespace {

// Computes ground weights, light factors and texture colours on plain arrays, with no state kept
// between calls. KorGround_Weights makes a summed-area table first, so the mean height around a
// corner costs four lookups, and this helper turns its results into bytes. KorGround_SumColour
// adds to the caller's totals and returns the texel count, from which a mean can be formed;
// KorGround_Recolour takes a target colour and a mean luminance as inputs.
uint8_t to_byte(double w) {
    if (!(w > 0.0)) return 0;  // also a height that is not a number
    if (w >= 1.0) return 255;
    return (uint8_t)(w * 255.0 + 0.5);
}

double smooth(double t) { return (3.0 - 2.0 * t) * t * t; }

}  // namespace

int KorGround_Weights(const float* heights, const uint8_t* mask, int n, float seaLevel, uint8_t* caustic,
                      uint8_t* rock, uint8_t* silt) {
    if (n <= 0 || !heights || n > 16384) return 0;
    // The extra row and column stay zero, so windows touching the map's edge need no special case.
    const size_t side = (size_t)n + 1;
    double* sat = (double*)calloc(side * side, sizeof(double));
    if (!sat) return 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            sat[(r + 1) * side + c + 1] =
                heights[(size_t)r * n + c] + sat[r * side + c + 1] + sat[(r + 1) * side + c] - sat[r * side + c];
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const size_t i = (size_t)r * n + c;
            // Masked-out corners keep these values: full caustics, no rock, no silt. Their heights
            // still count in the neighbours' means.
            uint8_t wc = 255, wr = 0, ws = 0;
            if (!mask || mask[i]) {
                float normal[3];
                KorGround_Normal(heights, n, r, c, normal);
                const double y = normal[1];
                const double h = heights[i];
                // Caustics keep full weight down to a depth of 50 and fall to half at 90; at 70, f
                // is 0.5 and g is 0.75.
                double f = ((seaLevel - h) - 50.0) / 40.0;
                double g = f <= 0.0 ? 1.0 : (f >= 1.0 ? 0.5 : 1.0 - 0.5 * smooth(f));
                // Rock starts where the normal's y drops below 0.88 and is full at 0.65; y = 0.765
                // gives one half.
                double l = ((1.0 - y) - 0.12) / 0.23;
                double m = l <= 0.0 ? 0.0 : (l >= 1.0 ? 1.0 : smooth(l));
                // A window of 7 by 7 corners, clipped at the edges; at a map corner it holds 4 by
                // 4.
                int r0 = r - 3 < 0 ? 0 : r - 3, r1 = r + 3 > n - 1 ? n - 1 : r + 3;
                int c0 = c - 3 < 0 ? 0 : c - 3, c1 = c + 3 > n - 1 ? n - 1 : c + 3;
                double sum = sat[(r1 + 1) * side + c1 + 1] - sat[r0 * side + c1 + 1] - sat[(r1 + 1) * side + c0] +
                             sat[r0 * side + c0];
                double mean = sum / ((double)(r1 - r0 + 1) * (double)(c1 - c0 + 1));
                // Positive where the corner lies below its surroundings. A hollow 1.44 deep gives
                // t = 0.5 and u = 0.425; the cap is 0.85.
                double t = ((mean - h) / 1.6 - 0.3) / 1.2;
                double u = t <= 0.0 ? 0.0 : (t >= 1.0 ? 0.85 : 0.85 * smooth(t));
                wc = to_byte(g * y * y * y * y);
                wr = to_byte(m);
                // Silt takes only what rock leaves, so full rock means no silt.
                ws = to_byte((1.0 - m) * u);
            }
            if (caustic) caustic[i] = wc;
            if (rock) rock[i] = wr;
            if (silt) silt[i] = ws;
        }
    }
    free(sat);
    return 1;
}

void KorGround_LightScale(const float ambient[3], const float diffuse[3], float elevation, float factors[3]) {
    for (int k = 0; k < 3; ++k) factors[k] = 1.0f;
    if (!ambient || !diffuse || !(elevation >= 0.05f)) return;
    for (int k = 0; k < 3; ++k) {
        float b = elevation * diffuse[k];
        if (b > 0.0f && ambient[k] + b > 1.0f) {
            // Scales the diffuse part so the sum just reaches 1: ambient 0.4 and b = 0.8 give
            // 0.75. Ambient already above 1 gives a negative value, clamped to 0.
            float f = (1.0f - ambient[k]) / b;
            factors[k] = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        }
    }
}

int64_t KorGround_SumColour(const void* texels, int width, int height, int pitch, double sums[3]) {
    if (!texels || !sums || width <= 0 || height <= 0) return 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = (const uint8_t*)texels + (std::ptrdiff_t)y * pitch;
        for (int x = 0; x < width; ++x) {
            // 0xAARRGGBB in memory order B, G, R, A.
            sums[0] += row[4 * x + 2];
            sums[1] += row[4 * x + 1];
            sums[2] += row[4 * x + 0];
        }
    }
    return (int64_t)width * height;
}

void KorGround_Recolour(void* texels, int width, int height, int pitch, const double target[3],
                        double meanLuminance, double gain, double power) {
    if (!texels || !target || width <= 0 || height <= 0) return;
    // Keeps the division below defined for a black texture.
    const double m = meanLuminance > 1.0 ? meanLuminance : 1.0;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = (uint8_t*)texels + (std::ptrdiff_t)y * pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* t = row + 4 * x;
            double lum = (t[0] + t[1] + t[2]) / 3.0;
            // A texel of mean luminance gets gain times the target. With gain 1, power 1 and m =
            // 120, a luminance of 60 halves the target.
            double e = gain * pow(lum / m, power);
            for (int k = 0; k < 3; ++k) {
                double v = e * target[k] + 0.5;
                int b = !(v > 0.0) ? 0 : (v >= 255.0 ? 255 : (int)v);
                // Target is ordered red, green, blue, the reverse of the bytes in memory.
                t[2 - k] = (uint8_t)b;
            }
            t[3] = 255;
        }
    }
}
