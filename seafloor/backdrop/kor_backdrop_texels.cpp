// The backdrop picture's texels: the tint toward the fog colour and the halving of
// rows for the smaller levels.
#include "seafloor/backdrop/kor_backdrop.h"

// Recolours and shrinks 32-bit texels held in plain arrays. The tint works in place, blending each
// colour toward its own brightness in the fog's hue and keeping the top byte; the halving averages
// two source rows into one, all four bytes alike.
void KorBackdrop_TintTexels(uint32_t* texels, int count, uint32_t fogColour, float strength) {
    if (!texels || count <= 0 || !(strength > 0.0f)) return;
    const float s = strength < 1.0f ? strength : 1.0f;
    const float fog[3] = {(float)((fogColour >> 16) & 0xFF), (float)((fogColour >> 8) & 0xFF),
                          (float)(fogColour & 0xFF)};
    float m = fog[0];
    if (fog[1] > m) m = fog[1];
    if (fog[2] > m) m = fog[2];
    float factor[3];
    // Scaled by the strongest fog channel, so only the hue counts: fog (50, 100, 200) gives 0.4,
    // 0.8, 1.6. Black fog gives 1.6 throughout instead of dividing by zero.
    for (int k = 0; k < 3; ++k) factor[k] = m < 1.0f ? 1.6f : 1.6f * fog[k] / m;
    for (int i = 0; i < count; ++i) {
        uint32_t t = texels[i];
        float c[3] = {(float)((t >> 16) & 0xFF), (float)((t >> 8) & 0xFF), (float)(t & 0xFF)};
        float lum = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
        uint32_t out = t & 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            float v = (1.0f - s) * c[k] + s * factor[k] * lum;
            uint32_t b = v >= 255.0f ? 255u : (uint32_t)(v + 0.5f);
            out |= b << (16 - 8 * k);
        }
        texels[i] = out;
    }
}

void KorBackdrop_HalveRow(const uint32_t* a, const uint32_t* b, int srcWidth, uint32_t* dst, int dstWidth) {
    if (!a || !b || !dst || srcWidth <= 0) return;
    for (int x = 0; x < dstWidth; ++x) {
        // Columns past the end repeat the last one, so a source one texel wide reads column 0
        // twice.
        int i = 2 * x < srcWidth - 1 ? 2 * x : srcWidth - 1;
        int j = 2 * x + 1 < srcWidth ? 2 * x + 1 : i;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sum = ((a[i] >> shift) & 0xFF) + ((a[j] >> shift) & 0xFF) + ((b[i] >> shift) & 0xFF) +
                           ((b[j] >> shift) & 0xFF) + 2;
            // The 2 added above rounds to nearest; the sum is at most 1022, so the quotient stays
            // within its byte.
            out |= (sum / 4) << shift;
        }
        dst[x] = out;
    }
}
