// The framework's small helpers: the media file lookup, the string copy and the
// point transform through a matrix.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "app/sound/sound_manager.h"
#include "platform/d3dx/d3dx_math.h"
#include "platform/runtime/kor_path.h"

namespace {

// Finds media files by trying to open them, copies strings and transforms points. The lookup tests
// each candidate path with this helper, which closes the handle again at once, so success only
// means that the file could be opened for reading.
bool Opens(const char* path) {
    HANDLE h = kor_CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE || !h) return false;
    CloseHandle(h);
    return true;
}

// Cuts text that is too long; out must hold KOR_MEDIA_PATH bytes.
void Copy(char* out, const char* text) { snprintf(out, KOR_MEDIA_PATH, "%s", text); }

}  // namespace

// Tries the bare name first, then the media folder put in front of it. On failure out holds the
// bare name again.
HRESULT DXUtil_FindMediaFile(char* out, const char* name) {
    if (!out || !name) return E_INVALIDARG;
    Copy(out, name);
    if (Opens(out)) return S_OK;
    const char* media = DXUtil_GetDXSDKMediaPath();
    snprintf(out, KOR_MEDIA_PATH, "%s%s", media ? media : "", name);
    if (Opens(out)) return S_OK;
    Copy(out, name);
    return E_FAIL;
}

// A count of -1 copies the whole string. Otherwise out needs count + 1 bytes: "abcdef" with 3
// gives "abc" and a zero.
const char* DXUtil_ConvertAnsiStringToGeneric(char* out, const char* in, int count) {
    if (!out || !in) return in;
    if (count == -1) {
        strcpy(out, in);
    } else if (count >= 0) {
        strncpy(out, in, (size_t)count);
        out[count] = '\0';
    }
    return in;
}

namespace {

// Copies the input first, so out and in may be the same vector. A w near 0 is refused before the
// divide, leaving out unchanged.
bool Transform(D3DXVECTOR3* out, const D3DXVECTOR3* in, const D3DMATRIX* m) {
    if (!out || !in || !m) return false;
    const float x = in->x, y = in->y, z = in->z;
    const float w = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
    if (std::fabs(w) < 1e-6f) return false;
    out->x = (x * m->_11 + y * m->_21 + z * m->_31 + m->_41) / w;
    out->y = (x * m->_12 + y * m->_22 + z * m->_32 + m->_42) / w;
    out->z = (x * m->_13 + y * m->_23 + z * m->_33 + m->_43) / w;
    return true;
}

}  // namespace

HRESULT D3DUtil_TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* in, const D3DMATRIX* m) {
    return Transform(out, in, m) ? S_OK : E_INVALIDARG;
}

int D3DUtil_TransformCoordNoCheck(D3DXVECTOR3* out, const D3DXVECTOR3* in, const D3DMATRIX* m) {
    return Transform(out, in, m) ? 1 : 0;
}
