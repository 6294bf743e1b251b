// Runs of triangles or lines of a draw from buffers that lie wholly outside the view
// volume are left out before GL sees them: the software rasteriser would transform,
// clip and discard every one of their vertices on the drawing thread, and a large
// height field drawn once per ground texture (or its grid) is mostly out of view.
#include "compat/d3d8/d3d8_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

UINT IndexAt(const BYTE* p, UINT size, UINT i) {
    if (size == 4) {
        uint32_t v;
        memcpy(&v, p + (size_t)i * 4, 4);
        return v;
    }
    uint16_t v;
    memcpy(&v, p + (size_t)i * 2, 2);
    return v;
}

// The box round the positions of indices [from, to): centre x, y, z and half extent
// x, y, z; a NaN centre when a position is not finite or lies past the buffer.
void RangeBox(const BYTE* idx, UINT size, const BYTE* v, uint64_t vbSize, UINT base, UINT stride, UINT offset,
              UINT from, UINT to, float* o) {
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    bool bKnown = true;
    for (UINT i = from; i < to && bKnown; ++i) {
        const uint64_t at = ((uint64_t)base + IndexAt(idx, size, i)) * stride + offset;
        if (at + 12 > vbSize) {
            bKnown = false;  // a vertex this draw may never read: the run is always drawn
            break;
        }
        float p[3];
        memcpy(p, v + at, 12);
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(p[k]))
                bKnown = false;
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        o[k] = bKnown ? 0.5f * (lo[k] + hi[k]) : std::numeric_limits<float>::quiet_NaN();
        o[3 + k] = bKnown ? 0.5f * (hi[k] - lo[k]) : 0.0f;
    }
}

void MakeBounds(KorIndexBuffer8* ib, KorVertexBuffer8* vb, UINT base, UINT stride, UINT offset) {
    KorChunkBounds& b = ib->Bounds();
    const UINT size = ib->IndexSize();
    const UINT n = ib->Size() / size;
    const UINT nChunks = (n + KOR_CULL_CHUNK - 1) / KOR_CULL_CHUNK;
    b.box.assign((size_t)nChunks * 6, 0.0f);
    for (UINT c = 0; c < nChunks; ++c)
        RangeBox(ib->Bytes(), size, vb->Bytes(), vb->Size(), base, stride, offset, c * KOR_CULL_CHUNK,
                 std::min(n, (c + 1) * KOR_CULL_CHUNK), &b.box[(size_t)c * 6]);
    b.ibVersion = ib->Version();
    b.vbSerial = vb->Serial();
    b.vbVersion = vb->Version();
    b.base = base, b.stride = stride, b.offset = offset;
}

// The view volume in world space: x and y within k * w, z within 0 .. w, each
// plane a column combination of the row-vector matrix. Every pixel centre lies
// inside -w .. w; the slack k only absorbs rounding.
void ViewPlanes(const D3DMATRIX& wvp, float planes[6][4]) {
    const float k = 1.05f;
    float col[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            col[c][r] = wvp.m[r][c];
    for (int r = 0; r < 4; ++r) {
        planes[0][r] = k * col[3][r] + col[0][r];
        planes[1][r] = k * col[3][r] - col[0][r];
        planes[2][r] = k * col[3][r] + col[1][r];
        planes[3][r] = k * col[3][r] - col[1][r];
        planes[4][r] = col[2][r] + (k - 1.0f) * col[3][r];
        planes[5][r] = k * col[3][r] - col[2][r];
    }
}

// Whether the box o lies wholly on the outer side of one plane; never for a NaN centre.
bool BoxOutside(const float planes[6][4], const float* o) {
    for (int p = 0; p < 6; ++p) {
        const float* q = planes[p];
        const float d = q[0] * o[0] + q[1] * o[1] + q[2] * o[2] + q[3] + std::fabs(q[0]) * o[3] +
                        std::fabs(q[1]) * o[4] + std::fabs(q[2]) * o[5];
        if (d < 0.0f)
            return true;
    }
    return false;
}

}  // namespace

UINT KorCull_List(KorIndexBuffer8* ib, KorVertexBuffer8* vb, UINT base, UINT stride, UINT offset,
                  const D3DMATRIX& wvp, UINT first, UINT count, std::vector<BYTE>* out) {
    KorChunkBounds& b = ib->Bounds();
    if (b.ibVersion != ib->Version() || b.vbSerial != vb->Serial() || b.vbVersion != vb->Version() ||
        b.base != base || b.stride != stride || b.offset != offset)
        MakeBounds(ib, vb, base, stride, offset);
    float planes[6][4];
    ViewPlanes(wvp, planes);
    const UINT size = ib->IndexSize();
    const BYTE* idx = ib->Bytes();
    out->clear();
    UINT kept = 0;
    for (UINT at = first; at < first + count;) {
        const UINT c = at / KOR_CULL_CHUNK;
        const UINT end = std::min(first + count, (c + 1) * KOR_CULL_CHUNK);
        const bool bOut = BoxOutside(planes, &b.box[(size_t)c * 6]);
        if (!bOut) {
            const BYTE* src = idx + (size_t)at * size;
            out->insert(out->end(), src, src + (size_t)(end - at) * size);
            kept += end - at;
        }
        at = end;
    }
    return kept;
}

bool KorCull_Outside(KorIndexBuffer8* ib, KorVertexBuffer8* vb, UINT base, UINT stride, UINT offset,
                     const D3DMATRIX& wvp, UINT first, UINT count) {
    KorRangeBoxes& cache = ib->RangeBoxes();
    KorRangeBox* r = nullptr;
    for (KorRangeBox& e : cache.v)
        if (e.first == first && e.count == count && e.base == base && e.stride == stride && e.offset == offset &&
            e.vbSerial == vb->Serial())
            r = &e;
    if (!r) {
        if (cache.v.size() < KOR_CULL_RANGES) {
            cache.v.emplace_back();
            r = &cache.v.back();
        } else {
            r = &cache.v[cache.next];
            cache.next = (cache.next + 1) % KOR_CULL_RANGES;
        }
        *r = KorRangeBox{};
        r->first = first, r->count = count, r->base = base, r->stride = stride, r->offset = offset;
        r->vbSerial = vb->Serial();
    }
    if (r->ibVersion != ib->Version() || r->vbVersion != vb->Version()) {
        RangeBox(ib->Bytes(), ib->IndexSize(), vb->Bytes(), vb->Size(), base, stride, offset, first, first + count,
                 r->box);
        r->ibVersion = ib->Version();
        r->vbVersion = vb->Version();
    }
    float planes[6][4];
    ViewPlanes(wvp, planes);
    return BoxOutside(planes, r->box);
}
