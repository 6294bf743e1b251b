// Matrices, and Direct3D's lighting and fog equations on the processor (software
// vertex processing); the GLSL programs evaluate the same equations.
#include "compat/d3d8/d3d8_local.h"

#include <algorithm>
#include <cmath>

// Works out matrices, vertex colours and fog factors for row vectors, where a point is multiplied
// from the left and translation sits in the fourth row. A light first goes through KorLight_ToEye,
// which moves it into camera space; KorLight_Vertex then takes the prepared lights with a vertex
// already in that space and returns two packed colours. Colours travel between these steps as four
// floats in red, green, blue, alpha order and are clamped only when packed. Nothing is kept
// between calls, so results depend on the arguments alone.
D3DMATRIX KorMatrix_Identity() {
    D3DMATRIX m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// With row vectors the product applies a first and b second, so world times view times projection
// is built from left to right. The sum goes into a local matrix, so a caller may assign the result
// to either operand.
D3DMATRIX KorMatrix_Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// There is no divide by w. A w of 1 picks up the translation row and a w of 0 ignores it, which
// separates points from directions.
KorVec4 KorMatrix_Transform(const KorVec4& v, const D3DMATRIX& m) {
    KorVec4 r;
    r.x = v.x * m._11 + v.y * m._21 + v.z * m._31 + v.w * m._41;
    r.y = v.x * m._12 + v.y * m._22 + v.z * m._32 + v.w * m._42;
    r.z = v.x * m._13 + v.y * m._23 + v.z * m._33 + v.w * m._43;
    r.w = v.x * m._14 + v.y * m._24 + v.z * m._34 + v.w * m._44;
    return r;
}

void KorMatrix_NormalMatrix(const D3DMATRIX& m, float out[9]) {
    // Rows of the upper 3 by 3 part act on row vectors; normals need the inverse transpose.
    float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (std::fabs(det) < 1e-30f) {
        const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(id, id + 9, out);
        return;
    }
    float inv = 1.0f / det;
    // out is the inverse transpose, row-major, for n' = n * out.
    out[0] = (e * i - f * h) * inv;
    out[1] = -(d * i - f * g) * inv;
    out[2] = (d * h - e * g) * inv;
    out[3] = -(b * i - c * h) * inv;
    out[4] = (a * i - c * g) * inv;
    out[5] = -(a * h - b * g) * inv;
    out[6] = (b * f - c * e) * inv;
    out[7] = -(a * f - c * d) * inv;
    out[8] = (a * e - b * d) * inv;
}

// Gauss-Jordan elimination in doubles on the source with an identity matrix beside it; once the
// left half is reduced to identity, the right half is the inverse. On false, out is left
// untouched.
bool KorMatrix_Inverse(const D3DMATRIX& src, D3DMATRIX* out) {
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            a[i][j] = j < 4 ? src.m[i][j] : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c) {
        int p = c;
        // The largest remaining entry of the column becomes the pivot, which limits rounding error
        // and avoids dividing by a zero on the diagonal when a lower row can serve.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        if (std::fabs(a[p][c]) < 1e-30)
            return false;
        if (p != c)
            for (int j = 0; j < 8; ++j)
                std::swap(a[p][j], a[c][j]);
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] *= inv;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                // The factor is saved first because the loop overwrites a[r][c] when j reaches c.
                double f = a[r][c];
                for (int j = 0; j < 8; ++j)
                    a[r][j] -= f * a[c][j];
            }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = (float)a[i][j + 4];
    return true;
}

namespace {

void Normalize3(float v[3]) {
    float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of turning into NaN.
    if (l > 0.0f)
        v[0] /= l, v[1] /= l, v[2] /= l;
}

float Dot3(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void ColorOf(DWORD c, float out[4]) {
    out[0] = ((c >> 16) & 255) / 255.0f;
    out[1] = ((c >> 8) & 255) / 255.0f;
    out[2] = (c & 255) / 255.0f;
    out[3] = (c >> 24) / 255.0f;
}

void ValueOf(const D3DCOLORVALUE& c, float out[4]) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

DWORD Pack(const float c[4]) {
    DWORD r = 0;
    const int shift[4] = {16, 8, 0, 24};
    for (int i = 0; i < 4; ++i) {
        float v = std::min(std::max(c[i], 0.0f), 1.0f);
        // Adding a half rounds to the nearest step: 0.5 becomes 128, and a colour unpacked by
        // ColorOf packs back to the same bytes.
        r |= (DWORD)(v * 255.0f + 0.5f) << shift[i];
    }
    return r;
}

// A material colour from its source: the vertex's diffuse or specular colour when it has one.
void Source(DWORD source, const KorLitInput& in, const D3DCOLORVALUE& material, bool bColorVertex, float out[4]) {
    if (bColorVertex && source == D3DMCS_COLOR1 && in.bDiffuse)
        ColorOf(in.diffuse, out);
    else if (bColorVertex && source == D3DMCS_COLOR2 && in.bSpecular)
        ColorOf(in.specular, out);
    else
        ValueOf(material, out);
}

}  // namespace

void KorLight_ToEye(const D3DLIGHT8& l, const D3DMATRIX& view, KorEyeLight* e) {
    e->type = l.Type;
    ValueOf(l.Diffuse, e->diffuse);
    ValueOf(l.Specular, e->specular);
    ValueOf(l.Ambient, e->ambient);
    KorVec4 p = KorMatrix_Transform({l.Position.x, l.Position.y, l.Position.z, 1.0f}, view);
    // With w 0 the camera's translation does not shift the direction. It is normalised after the
    // transform, since the view matrix may scale it.
    KorVec4 d = KorMatrix_Transform({l.Direction.x, l.Direction.y, l.Direction.z, 0.0f}, view);
    e->pos[0] = p.x, e->pos[1] = p.y, e->pos[2] = p.z;
    e->dir[0] = d.x, e->dir[1] = d.y, e->dir[2] = d.z;
    Normalize3(e->dir);
    e->range = l.Range;
    e->att0 = l.Attenuation0, e->att1 = l.Attenuation1, e->att2 = l.Attenuation2;
    // Theta and Phi are full cone angles, so half of each is compared with the angle off the axis.
    // A Phi of 90 degrees gives cos 45, about 0.707.
    e->cosTheta = std::cos(l.Theta * 0.5f);
    e->cosPhi = std::cos(l.Phi * 0.5f);
    e->falloff = l.Falloff;
}

void KorLight_Vertex(const KorDeviceState& s, const KorEyeLight* lights, int nLights, const KorLitInput& in,
                     DWORD* pDiffuse, DWORD* pSpecular) {
    if (!s.rs[D3DRS_LIGHTING]) {
        *pDiffuse = in.bDiffuse ? in.diffuse : 0xFFFFFFFFu;
        *pSpecular = in.bSpecular ? in.specular : 0u;
        return;
    }
    const bool cv = s.rs[D3DRS_COLORVERTEX] != 0;
    float md[4], ma[4], ms[4], me[4];
    Source(s.rs[D3DRS_DIFFUSEMATERIALSOURCE], in, s.material.Diffuse, cv, md);
    Source(s.rs[D3DRS_AMBIENTMATERIALSOURCE], in, s.material.Ambient, cv, ma);
    Source(s.rs[D3DRS_SPECULARMATERIALSOURCE], in, s.material.Specular, cv, ms);
    Source(s.rs[D3DRS_EMISSIVEMATERIALSOURCE], in, s.material.Emissive, cv, me);
    float ga[4];
    ColorOf(s.rs[D3DRS_AMBIENT], ga);
    float amb[3] = {ga[0], ga[1], ga[2]}, dif[3] = {0, 0, 0}, spc[3] = {0, 0, 0};
    float n[3] = {in.normal[0], in.normal[1], in.normal[2]};
    if (s.rs[D3DRS_NORMALIZENORMALS])
        Normalize3(n);
    const bool bSpecular = s.rs[D3DRS_SPECULARENABLE] != 0;
    for (int i = 0; i < nLights; ++i) {
        const KorEyeLight& l = lights[i];
        float L[3], att = 1.0f, spot = 1.0f;
        if (l.type == D3DLIGHT_DIRECTIONAL) {
            L[0] = -l.dir[0], L[1] = -l.dir[1], L[2] = -l.dir[2];
        } else {
            float d[3] = {l.pos[0] - in.eye[0], l.pos[1] - in.eye[1], l.pos[2] - in.eye[2]};
            float dist = std::sqrt(Dot3(d, d));
            // Beyond its range a light is skipped whole, its ambient part included.
            if (dist > l.range)
                continue;
            L[0] = d[0], L[1] = d[1], L[2] = d[2];
            Normalize3(L);
            // A zero attenuation sum would divide by zero; it is held at a tiny positive value.
            att = 1.0f / std::max(l.att0 + l.att1 * dist + l.att2 * dist * dist, 1e-6f);
            if (l.type == D3DLIGHT_SPOT) {
                // L points towards the light and dir away from it, hence the minus; rho is the
                // cosine of the vertex's angle off the spot's axis.
                float rho = -Dot3(l.dir, L);
                // The division is reached only when cosPhi < rho <= cosTheta, so its divisor is
                // positive. With cosPhi 0.5, cosTheta 0.9, falloff 1 and rho 0.7, spot is 0.2 /
                // 0.4 = 0.5.
                if (rho <= l.cosPhi)
                    spot = 0.0f;
                else if (rho <= l.cosTheta)
                    spot = std::pow((rho - l.cosPhi) / (l.cosTheta - l.cosPhi), l.falloff);
            }
        }
        float k = att * spot;
        for (int c = 0; c < 3; ++c)
            amb[c] += l.ambient[c] * k;
        // Without a normal the vertex still gets ambient light, but no diffuse or specular.
        float ndl = in.bNormal ? std::max(Dot3(n, L), 0.0f) : 0.0f;
        for (int c = 0; c < 3; ++c)
            dif[c] += l.diffuse[c] * ndl * k;
        if (bSpecular && ndl > 0.0f) {
            float h[3];
            if (s.rs[D3DRS_LOCALVIEWER]) {
                float v[3] = {-in.eye[0], -in.eye[1], -in.eye[2]};
                Normalize3(v);
                h[0] = v[0] + L[0], h[1] = v[1] + L[1], h[2] = v[2] + L[2];
            } else {
                h[0] = L[0], h[1] = L[1], h[2] = L[2] + 1.0f;
            }
            Normalize3(h);
            float ndh = std::max(Dot3(n, h), 0.0f);
            float p = s.material.Power > 0.0f ? std::pow(ndh, s.material.Power) : 1.0f;
            for (int c = 0; c < 3; ++c)
                spc[c] += l.specular[c] * p * k;
        }
    }
    float outD[4], outS[4];
    for (int c = 0; c < 3; ++c) {
        outD[c] = me[c] + ma[c] * amb[c] + md[c] * dif[c];
        outS[c] = ms[c] * spc[c];
    }
    // Alpha comes from the material sources alone; lights do not change it.
    outD[3] = md[3];
    outS[3] = ms[3];
    *pDiffuse = Pack(outD);
    *pSpecular = Pack(outS);
}

float KorFog_Factor(DWORD mode, float d, float start, float end, float density) {
    float f = 1.0f;
    switch (mode) {
    case D3DFOG_LINEAR:
        // Start equal to end has no width: everything at or past it is fogged.
        f = end != start ? (end - d) / (end - start) : (d < end ? 1.0f : 0.0f);
        break;
    case D3DFOG_EXP:
        f = std::exp(-d * density);
        break;
    case D3DFOG_EXP2:
        f = std::exp(-(d * density) * (d * density));
        break;
    default:
        break;
    }
    return std::min(std::max(f, 0.0f), 1.0f);
}
