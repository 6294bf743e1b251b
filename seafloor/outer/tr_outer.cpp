// The outer land's mesh: rings of growing width around a map of any size, heights
// from a function, the seam that copies the map's edge, per-cell textures in batches
// of 16-bit indices, and the queries of its height and steepness.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "seafloor/outer/kor_outer.h"

namespace {

// Builds a mesh by laying out line positions, filling the vertices and sorting the cells into one
// index list per texture; the map's edge stays at height 0 until KorOuter_SetSeam copies the real
// heights in. Positions are line numbers (r, c), where lines nRings to nFarLine are the map's own,
// and vertex_index turns them into slots of an array without the vertices inside the map. The
// height and steepness queries find a world point's cell and read those same vertices.
bool inside_map(const OuterMesh* m, int r, int c) {
    return r > m->nRings && r < m->nFarLine && c > m->nRings && c < m->nFarLine;
}

// Starts from a full grid's index and takes off the n - 1 vertices missing from each inner row
// already passed. With n = 4 and one ring, (3, 5) gives 21 - 3 + 5 - 3 = 20. A position strictly
// inside the map would give another vertex's slot, so callers rule it out first.
int vertex_index(const OuterMesh* m, int r, int c) {
    const int n = m->nMap, lines = m->nLines, rings = m->nRings;
    int skipped = std::min(m->nFarLine, r) - rings - 1;
    int index = r * lines - (n - 1) * (skipped > 0 ? skipped : 0) + c;
    if (r > rings && r < m->nFarLine && c >= m->nFarLine) index -= n - 1;
    return index;
}

// The vertex at lines (r, c), null outside the lines or strictly inside the map.
const OuterVertex* vertex_at(const OuterMesh* m, int r, int c) {
    if (r < 0 || c < 0 || r >= m->nLines || c >= m->nLines || inside_map(m, r, c)) return nullptr;
    return &m->pVertices[vertex_index(m, r, c)];
}

// The slope along one axis at (r, c): neighbours missing or inside the map count as
// the vertex itself.
float axis_slope(const OuterMesh* m, int r, int c, int dr, int dc) {
    const OuterVertex* self = vertex_at(m, r, c);
    const OuterVertex* prev = vertex_at(m, r - dr, c - dc);
    const OuterVertex* next = vertex_at(m, r + dr, c + dc);
    int pr = r - dr, pc = c - dc, nr = r + dr, nc = c + dc;
    if (!prev) prev = self, pr = r, pc = c;
    if (!next) next = self, nr = r, nc = c;
    // Lines are unevenly spaced, so the rise is divided by the real distance, 3 world units a
    // cell; across the map's edge the slope is one-sided.
    int span = dc ? m->pLines[nc] - m->pLines[pc] : m->pLines[nr] - m->pLines[pr];
    if (span == 0) return 0.0f;
    return (next->y - prev->y) / ((float)span * 3.0f);
}

void set_normal(OuterMesh* m, int r, int c) {
    OuterVertex& v = m->pVertices[vertex_index(m, r, c)];
    float sx = axis_slope(m, r, c, 0, 1), sz = axis_slope(m, r, c, 1, 0);
    float len = sqrtf(sx * sx + 1.0f + sz * sz);
    v.nx = -sx / len;
    v.ny = 1.0f / len;
    v.nz = -sz / len;
}

uint32_t cell_hash(int x, int z, uint32_t seed) {
    uint32_t h = ((uint32_t)x * 0x85ebca6bu) ^ (seed * 0x9e3779b1u) ^ 0x7f4a7c15u;
    h = (h ^ (h >> 13)) * 0xc2b2ae35u;
    h = h ^ ((uint32_t)z * 0x27d4eb2fu);
    h = (h ^ (h >> 15)) * 0x165667b1u;
    return h ^ (h >> 16);
}

// The line i with lines[i] <= v < lines[i + 1], -1 outside [first, last).
int find_cell(const OuterMesh* m, float v) {
    // The negated comparisons also turn away NaN, which would pass plain range checks.
    if (!(v >= (float)m->pLines[0]) || !(v < (float)m->pLines[m->nLines - 1])) return -1;
    int lo = 0, hi = m->nLines - 1;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if ((float)m->pLines[mid] <= v) lo = mid;
        else hi = mid;
    }
    return lo;
}

// The cell under a world point and the fractions in it; false where not covered.
bool locate(const OuterMesh* m, float x, float z, int* col, int* row, float* fx, float* fz) {
    if (!m || !m->pVertices) return false;
    const float cx = x / 3.0f, cz = z / 3.0f;
    int c = find_cell(m, cx), r = find_cell(m, cz);
    if (c < 0 || r < 0) return false;
    // The map's own cells are not covered. Beside the map's rows, x = 0 counts as map and x = 3n
    // as outer land.
    if (r >= m->nRings && r < m->nFarLine && c >= m->nRings && c < m->nFarLine) return false;
    *col = c;
    *row = r;
    *fx = (cx - (float)m->pLines[c]) / (float)(m->pLines[c + 1] - m->pLines[c]);
    *fz = (cz - (float)m->pLines[r]) / (float)(m->pLines[r + 1] - m->pLines[r]);
    return true;
}

}  // namespace

// Rings are 1 cell wide up to offset 12, 2 up to 28, 4 up to 60, 8 up to 124, 16 up to 252, then
// 32. A width of 30 gives 21 rings ending at 32, unless KOR_OUTER_MAX_RINGS stops them sooner;
// offsets needs room for that many.
int KorOuter_RingOffsets(int width, int* offsets) {
    if (!offsets || width <= 0) return 0;
    int count = 0, offset = 0, step = 1;
    while (count < KOR_OUTER_MAX_RINGS) {
        offset += step;
        offsets[count++] = offset;
        if (offset >= width) break;
        step = offset <= 11 ? 1 : offset <= 27 ? 2 : offset <= 59 ? 4 : offset <= 123 ? 8 : offset <= 251 ? 16 : 32;
    }
    return count;
}

// Also clears up a half-finished build, whose unset pointers are null; zeroing the record makes a
// second call harmless.
void KorOuter_Free(OuterMesh* mesh) {
    if (!mesh) return;
    free(mesh->pLines);
    free(mesh->pVertices);
    for (int t = 0; t < KOR_OUTER_TEXTURES; ++t) {
        free(mesh->apIndices[t]);
        free(mesh->apBatches[t]);
    }
    free(mesh->pSeam);
    free(mesh->pSeamMap);
    memset(mesh, 0, sizeof *mesh);
}

int KorOuter_Build(OuterMesh* mesh, int n, int width, int textures, uint32_t seed, KorOuterHeightFn height,
                   void* user) {
    if (!mesh) return 0;
    // Zeroing first lets KorOuter_Free run at any later failure. Earlier arrays are not freed
    // here, so a built mesh must go through KorOuter_Free before being built again.
    memset(mesh, 0, sizeof *mesh);
    if (n <= 1 || width <= 0 || textures <= 0 || !height || n > 4096) return 0;
    OuterMesh& m = *mesh;
    int offsets[KOR_OUTER_MAX_RINGS];
    const int rings = KorOuter_RingOffsets(width, offsets);
    m.nMap = n;
    m.nWidth = offsets[rings - 1];
    m.nRings = rings;
    m.nFarLine = n + rings;
    m.nLines = n + 2 * rings + 1;
    m.nTextures = textures > KOR_OUTER_TEXTURES ? KOR_OUTER_TEXTURES : textures;
    const int lines = m.nLines;
    // A full grid less the vertices inside the map: n = 4 with one ring gives 49 - 9 = 40.
    m.nVertices = lines * lines - (n - 1) * (n - 1);
    m.nSeam = 4 * n;
    m.pLines = (int*)malloc(sizeof(int) * (size_t)lines);
    m.pVertices = (OuterVertex*)calloc((size_t)m.nVertices, sizeof(OuterVertex));
    m.pSeam = (int*)malloc(sizeof(int) * (size_t)m.nSeam);
    m.pSeamMap = (int*)malloc(sizeof(int) * (size_t)m.nSeam);
    if (!m.pLines || !m.pVertices || !m.pSeam || !m.pSeamMap) {
        KorOuter_Free(mesh);
        return 0;
    }
    // The lines must end up ascending for find_cell: n = 4 with two rings gives -2, -1, 0, 1, 2,
    // 3, 4, 5, 6.
    for (int i = 0; i < rings; ++i) {
        m.pLines[rings - 1 - i] = -offsets[i];
        m.pLines[m.nFarLine + 1 + i] = n + offsets[i];
    }
    for (int i = 0; i <= n; ++i) m.pLines[rings + i] = i;

    int seam = 0;
    for (int r = 0; r < lines; ++r) {
        for (int c = 0; c < lines; ++c) {
            if (inside_map(&m, r, c)) continue;
            OuterVertex& v = m.pVertices[vertex_index(&m, r, c)];
            const int col = m.pLines[c], row = m.pLines[r];
            v.x = 3.0f * (float)col;
            v.z = 3.0f * (float)row;
            v.u = (float)col;
            v.v = (float)row;
            v.ny = 1.0f;
            if (r < rings || r > m.nFarLine || c < rings || c > m.nFarLine) {
                v.y = 1.6f * height(user, (float)row, (float)col);
            } else if (seam < m.nSeam) {
                m.pSeam[seam] = vertex_index(&m, r, c);
                m.pSeamMap[seam] = row * (n + 1) + col;
                ++seam;
            }
        }
    }
    // A separate pass, because a normal reads neighbours whose heights are set later in the first
    // one.
    for (int r = 0; r < lines; ++r) {
        for (int c = 0; c < lines; ++c) {
            if (!inside_map(&m, r, c)) set_normal(&m, r, c);
        }
    }

    std::vector<uint16_t> indices[KOR_OUTER_TEXTURES];
    std::vector<OuterBatch> batches[KOR_OUTER_TEXTURES];
    try {
        for (int r = 0; r + 1 < lines; ++r) {
            for (int c = 0; c + 1 < lines; ++c) {
                if (r >= rings && r < m.nFarLine && c >= rings && c < m.nFarLine) continue;
                // Hashing line positions instead of indices keeps a cell's texture the same when
                // the number of rings changes.
                const int t = (int)(cell_hash(m.pLines[c], m.pLines[r], seed) % (uint32_t)m.nTextures);
                const int a = vertex_index(&m, r, c), b = vertex_index(&m, r, c + 1);
                const int cc = vertex_index(&m, r + 1, c), d = vertex_index(&m, r + 1, c + 1);
                std::vector<OuterBatch>& list = batches[t];
                // Indices are stored relative to the batch's first vertex. Cells come in ascending
                // order, with a the lowest index of a cell and d the highest; an offset of 65534
                // stays in the batch, 65535 starts a new one.
                if (list.empty() || d - list.back().nBase > 0xfffe) {
                    list.push_back(OuterBatch{a, 0, (int)indices[t].size(), 0});
                }
                OuterBatch& batch = list.back();
                const int base = batch.nBase;
                // Both triangles share the diagonal from a to d. KorOuter_HeightAt splits the cell
                // the same way, so the two must change together.
                for (int k : {a, cc, d, a, d, b}) indices[t].push_back((uint16_t)(k - base));
                if (d - base + 1 > batch.nSpan) batch.nSpan = d - base + 1;
                batch.nTriangles += 2;
            }
        }
    } catch (...) {
        KorOuter_Free(mesh);
        return 0;
    }
    for (int t = 0; t < m.nTextures; ++t) {
        if (indices[t].empty()) continue;
        m.apIndices[t] = (uint16_t*)malloc(sizeof(uint16_t) * indices[t].size());
        m.apBatches[t] = (OuterBatch*)malloc(sizeof(OuterBatch) * batches[t].size());
        if (!m.apIndices[t] || !m.apBatches[t]) {
            KorOuter_Free(mesh);
            return 0;
        }
        memcpy(m.apIndices[t], indices[t].data(), sizeof(uint16_t) * indices[t].size());
        memcpy(m.apBatches[t], batches[t].data(), sizeof(OuterBatch) * batches[t].size());
        m.anIndices[t] = (int)indices[t].size();
        m.anBatches[t] = (int)batches[t].size();
    }
    return 1;
}

// stride counts floats from one map vertex to the next: with n = 4 and stride 8 the far corner,
// map vertex 24, is read from heights[192]. Heights are copied without the build's factor of 1.6.
// Returns 1 only when some height differed.
int KorOuter_SetSeam(OuterMesh* mesh, const float* heights, int stride) {
    if (!mesh || !mesh->pVertices || !heights) return 0;
    int changed = 0;
    for (int i = 0; i < mesh->nSeam; ++i) {
        OuterVertex& v = mesh->pVertices[mesh->pSeam[i]];
        float h = heights[(size_t)stride * (size_t)mesh->pSeamMap[i]];
        if (h != v.y) {
            v.y = h;
            changed = 1;
        }
    }
    if (!changed) return 0;
    // A slope looks one line to each side, so only normals on the edge and one line beyond it can
    // change.
    const int lo = mesh->nRings - 1 < 0 ? 0 : mesh->nRings - 1;
    const int hi = mesh->nFarLine + 1 > mesh->nLines - 1 ? mesh->nLines - 1 : mesh->nFarLine + 1;
    for (int r = lo; r <= hi; ++r) {
        for (int c = lo; c <= hi; ++c) {
            bool near_edge = r <= mesh->nRings + 1 || r >= mesh->nFarLine - 1 || c <= mesh->nRings + 1 ||
                             c >= mesh->nFarLine - 1;
            if (near_edge && !inside_map(mesh, r, c)) set_normal(mesh, r, c);
        }
    }
    return 1;
}

// column and row number the mesh's lines, rings included. Cells out of range or over the map give
// four zeros, as each map cell lacks at least one stored corner.
void KorOuter_Corners(const OuterMesh* mesh, int column, int row, float* a, float* b, float* c, float* d) {
    float h[4] = {0, 0, 0, 0};
    if (mesh && mesh->pVertices && column >= 0 && row >= 0 && column + 1 < mesh->nLines && row + 1 < mesh->nLines) {
        const OuterVertex* v[4] = {vertex_at(mesh, row, column), vertex_at(mesh, row, column + 1),
                                   vertex_at(mesh, row + 1, column), vertex_at(mesh, row + 1, column + 1)};
        if (v[0] && v[1] && v[2] && v[3]) {
            for (int k = 0; k < 4; ++k) h[k] = v[k]->y;
        }
    }
    if (a) *a = h[0];
    if (b) *b = h[1];
    if (c) *c = h[2];
    if (d) *d = h[3];
}

// Interpolates within the triangle that holds the point. With h00 = 0, h10 = 2, h01 = 4 and h11 =
// 10, fx 0.25 and fz 0.5 give 0 + 0.5 * 4 + 0.25 * 6 = 3.5. Uncovered points give 0, which can
// also be a real height.
float KorOuter_HeightAt(const OuterMesh* mesh, float x, float z) {
    int c, r;
    float fx, fz;
    if (!locate(mesh, x, z, &c, &r, &fx, &fz)) return 0.0f;
    float h00, h10, h01, h11;  // (c, r), (c + 1, r), (c, r + 1), (c + 1, r + 1)
    KorOuter_Corners(mesh, c, r, &h00, &h10, &h01, &h11);
    if (fz >= fx) return h00 + fz * (h01 - h00) + fx * (h11 - h01);
    return h00 + fx * (h10 - h00) + fz * (h11 - h10);
}

// The difference between the cell's highest and lowest corner, not divided by the cell's width.
// Uncovered points give 1e9, so a test against an upper limit turns them down.
float KorOuter_SlopeAt(const OuterMesh* mesh, float x, float z) {
    int c, r;
    float fx, fz;
    if (!locate(mesh, x, z, &c, &r, &fx, &fz)) return 1e9f;
    float h[4];
    KorOuter_Corners(mesh, c, r, &h[0], &h[1], &h[2], &h[3]);
    float lo = h[0], hi = h[0];
    for (float v : h) {
        lo = fminf(lo, v);
        hi = fmaxf(hi, v);
    }
    return hi - lo;
}
