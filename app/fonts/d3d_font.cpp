// Texture-atlas fonts: the glyphs drawn once with GDI into a texture, then every
// string drawn as textured quads through one dynamic vertex buffer.
#include "app/fonts/d3d_font.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/object/app_globals.h"
#include "platform/d3d/kor_display.h"
#include "platform/win32.h"

namespace {

// Glyph sizes are measured in a GDI memory context, a square atlas is chosen that holds them, and
// the drawn pixels become the alpha of a texture. The calls run in the order CD3DFont_ctor,
// CD3DFont_InitDeviceObjects, CD3DFont_RestoreDeviceObjects, CD3DFont_DrawText. The rectangles
// that DrawGlyphs stores as fractions of the atlas are what CD3DFont_DrawText turns back into
// pixel sizes and texture coordinates. Teardown goes the other way, buffer and state blocks first,
// because the blocks are deleted through the device pointer that CD3DFont_DeleteDeviceObjects
// clears.
int s_builtPct = 0;  // the text percent of the last build, 0 before the first

const int kFirstChar = 32;
const int kLastChar = 126;
// Caps the doubling of the atlas width: the 23rd try is 256 * 2^22 = 2^30, and one more doubling
// still fits 32 bits, so the width cannot wrap to 0 whatever limit the device reports.
const int kMaxSizeTries = 23;
const int kMinShrinkPercent = 25;

// The field order is fixed by the vertex format code: transformed position, then diffuse colour,
// then one pair of texture coordinates. Quads are copied into the buffer byte for byte, so no
// field may move.
struct FontVertex {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};
static_assert(sizeof(FontVertex) == 28, "text vertices are 28 bytes");

// Lays the characters out in rows of width w; true when all rows fit a w by w square.
bool FitsSquare(HDC dc, uint32_t w) {
    // This walk must match the one in DrawGlyphs step for step, or an atlas judged large enough
    // could lose its last rows.
    int64_t x = 0, y = 0, h = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        char ch = (char)c;
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, &ch, 1, &size);
        // The one-pixel gap is not counted here, so a glyph may end exactly on the edge: in a
        // width of 256, x = 250 with a 6-pixel glyph stays on the row.
        if (x + size.cx > (int64_t)w) {
            x = 0;
            y += size.cy + 1;
        }
        x += size.cx + 1;
        h = size.cy;
    }
    // y is the top of the last row, so its height is added. With glyphs 20 high, rows start 21
    // apart: the 12th ends at 231 + 20 = 251 and fits 256, a 13th would end at 272.
    return y + h <= (int64_t)w;
}

HFONT MakeFont(int height, int weight, DWORD italic, const char* face) {
    // A negative height asks GDI for the character height and not the taller cell height.
    // Antialiasing supplies the grey levels that FillAtlas turns into alpha.
    return CreateFontA(-height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, face);
}

// Draws every character into the bitmap selected into dc and records its rectangle.
void DrawGlyphs(CD3DFont* font, HDC dc) {
    const float size = (float)font->nTexWidth;
    int64_t x = 0, y = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        char ch = (char)c;
        SIZE ext = {0, 0};
        GetTextExtentPoint32A(dc, &ch, 1, &ext);
        if (x + ext.cx > (int64_t)font->nTexWidth) {
            x = 0;
            y += ext.cy + 1;
        }
        ExtTextOutA(dc, (int)x, (int)y, ETO_OPAQUE, nullptr, &ch, 1, nullptr);
        float* r = font->afTexCoords[c - kFirstChar];
        // Stored as fractions of the atlas: an 8-pixel glyph at x = 16 in a 256 atlas gets 0.0625
        // and 0.09375. Rows cut off at the bottom of a full atlas still get rectangles, reaching
        // past 1.
        r[0] = (float)x / size;
        r[1] = (float)y / size;
        r[2] = (float)(x + ext.cx) / size;
        r[3] = (float)(y + ext.cy) / size;
        x += ext.cx + 1;
    }
}

// Copies the blue channel's top four bits of each pixel into the atlas's alpha.
HRESULT FillAtlas(CD3DFont* font, const uint8_t* bits) {
    D3DLOCKED_RECT locked = {};
    HRESULT hr = font->pTexture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(hr)) return hr;
    if (!locked.pBits) {
        font->pTexture->UnlockRect(0);
        return E_FAIL;
    }
    const uint32_t n = font->nTexWidth;
    // Rows follow the pitch the texture reports; it is n * 2 for this format.
    const size_t pitch = locked.Pitch > 0 ? (size_t)locked.Pitch : (size_t)n * 2;
    for (uint32_t row = 0; row < n; ++row) {
        uint16_t* out = (uint16_t*)((uint8_t*)locked.pBits + row * pitch);
        const uint8_t* in = bits + (size_t)row * n * 4;
        for (uint32_t col = 0; col < n; ++col) {
            // The text is white on black, so one channel is enough to tell how much of the pixel
            // the glyph covers. 0xB7 gives 0xB and the texel 0xBFFF; anything below 0x10 becomes
            // fully transparent.
            uint16_t a = (uint16_t)((in[col * 4] >> 4) & 0x0F);
            out[col] = a > 0 ? (uint16_t)((a << 12) | 0x0FFF) : 0;
        }
    }
    font->pTexture->UnlockRect(0);
    return 0;
}

// Sets the text states, once for each block being recorded.
void RecordTextStates(CD3DFont* font) {
    // Between BeginStateBlock and EndStateBlock the device stores these calls instead of carrying
    // them out. The texture pointer is stored too, so the blocks must be recorded again after a
    // new atlas is made.
    IDirect3DDevice8* d = font->pDevice;
    d->SetTexture(0, font->pTexture);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    // Pixels with alpha below 8 of 255 are dropped. The faintest atlas level, 1 of 15, equals 17
    // and passes at full vertex alpha, but fades out sooner when the text colour is translucent.
    d->SetRenderState(D3DRS_ALPHAREF, 8);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
}

}  // namespace

int KorFont_BuiltPercent(void) { return s_builtPct; }

void KorFont_ResetBuilt(void) { s_builtPct = 0; }

CD3DFont* CD3DFont_ctor(CD3DFont* font, const char* face, uint32_t points, uint32_t flags) {
    if (!font) return nullptr;
    // Zeroed pointers and blocks let the release functions run on a font that was never built. A
    // font that still holds device objects must not come here, since its pointers are overwritten
    // without a release.
    memset(font, 0, sizeof *font);
    snprintf(font->szFace, sizeof font->szFace, "%s", face ? face : "");
    font->dwPoints = points;
    font->dwFlags = flags;
    font->fTextScale = 1.0f;
    return font;
}

HRESULT CD3DFont_InitDeviceObjects(CD3DFont* font, IDirect3DDevice8* device) {
    if (!font || !device) return E_FAIL;
    CD3DFont_DeleteDeviceObjects(font);  // an atlas of an earlier build is not leaked
    font->fTextScale = 1.0f;
    // Set after the delete, which clears it, and kept when a later step fails, so KorFont_Rebuild
    // can still try this font again.
    font->pDevice = device;
    const int weight = (font->dwFlags & 1) ? FW_BOLD : FW_NORMAL;
    const DWORD italic = (font->dwFlags & 2) ? TRUE : FALSE;
    D3DCAPS8 caps;
    memset(&caps, 0, sizeof caps);
    device->GetDeviceCaps(&caps);
    // At least 256, even if the capabilities stay zeroed.
    const uint32_t largest = caps.MaxTextureWidth > 256 ? (uint32_t)caps.MaxTextureWidth : 256;

    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return E_FAIL;
    SetMapMode(dc, MM_TEXT);
    int pct = KorDisplay_TextPercent();
    // The percent asked for is remembered, not the smaller one the loop below may settle on.
    // KorFont_Stale compares it with the setting, so a shrunk font would otherwise look stale for
    // ever.
    s_builtPct = pct;
    // Used for the log line only; the glyph size is always reckoned from 96 dpi.
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);

    // GDI does not delete an object that is selected into a context: the context's
    // first font goes back in before a font is deleted, and the context goes first.
    HFONT gdiFont = nullptr;
    HGDIOBJ firstFont = nullptr;
    int height = 0;
    uint32_t atlas = 0;
    for (;;) {
        // A point is 1/72 inch: 12 points at 100% give 12 * 96 / 72 = 16 pixels, and at 150% give
        // 24.
        height = MulDiv((int)font->dwPoints, pct * 96 / 100, 72);
        gdiFont = MakeFont(height, weight, italic, font->szFace);
        if (!gdiFont) {
            DeleteDC(dc);
            return E_FAIL;
        }
        HGDIOBJ before = SelectObject(dc, gdiFont);
        if (!firstFont) firstFont = before;
        atlas = 0;
        uint32_t w = 256;
        // Widths double from 256 up to the device's limit, and the first that fits is taken, so
        // the atlas is the smallest of these sizes.
        for (int tries = 0; tries < kMaxSizeTries && w <= largest; ++tries, w *= 2) {
            if (FitsSquare(dc, w)) {
                atlas = w;
                break;
            }
        }
        if (atlas) break;
        if (pct <= kMinShrinkPercent) {
            // The characters that do not fit are cut off at the bottom.
            atlas = largest;
            break;
        }
        if (firstFont) SelectObject(dc, firstFont);
        DeleteObject(gdiFont);
        gdiFont = nullptr;
        // Nothing fitted, so the text is made a quarter smaller and measured again. From 100 the
        // percents run 75, 56, 42, 31, 23; at 23 the limit of 25 is passed and the largest atlas
        // is used regardless.
        pct = 3 * pct / 4;
    }
    font->nTexWidth = font->nTexHeight = atlas;

    if (g_bLogEnabled) {
        char line[256];
        snprintf(line, sizeof line, "Font %s %lu pt: desktop %d dpi, drawn at 96 dpi x %d%% (%d px), texture %lu",
                 font->szFace, (unsigned long)font->dwPoints, dpi, pct, height, (unsigned long)atlas);
        WriteLog(line, 1);
    }

    // A managed texture outlives a device reset, so only the vertex buffer and the state blocks
    // have to be made again by CD3DFont_RestoreDeviceObjects.
    HRESULT hr = device->CreateTexture(atlas, atlas, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &font->pTexture);
    if (FAILED(hr) || !font->pTexture) {
        font->pTexture = nullptr;
        DeleteDC(dc);
        DeleteObject(gdiFont);
        return FAILED(hr) ? hr : E_FAIL;
    }

    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = (LONG)atlas;
    // A negative height makes the bitmap top-down, so its first row is the top one, as in the
    // texture FillAtlas writes.
    bmi.bmiHeader.biHeight = -(LONG)atlas;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
        DeleteObject(gdiFont);
        return E_FAIL;
    }
    SelectObject(dc, bitmap);
    SelectObject(dc, gdiFont);
    SetTextColor(dc, 0x00FFFFFF);
    SetBkColor(dc, 0x00000000);
    SetTextAlign(dc, TA_TOP);
    DrawGlyphs(font, dc);

    hr = FillAtlas(font, (const uint8_t*)bits);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(gdiFont);
    return hr;
}

HRESULT CD3DFont_RestoreDeviceObjects(CD3DFont* font) {
    if (!font || !font->pDevice) return E_FAIL;
    CD3DFont_InvalidateDeviceObjects(font);  // nor a buffer and blocks restored before
    IDirect3DDevice8* d = font->pDevice;
    const DWORD dynamic = (DWORD)KorDisplay_DynamicUsage();
    // Direct3D does not allow dynamic usage in the managed pool, so a dynamic buffer goes to
    // system memory.
    const D3DPOOL pool = dynamic ? D3DPOOL_SYSTEMMEM : D3DPOOL_MANAGED;
    HRESULT hr = d->CreateVertexBuffer(KOR_FONT_VERTICES * sizeof(FontVertex), D3DUSAGE_WRITEONLY | dynamic, 0,
                                       pool, &font->pVB);
    if (FAILED(hr)) {
        font->pVB = nullptr;
        return hr;
    }
    // Both blocks record the same states. The first serves as a list of what to save, its values
    // replaced at each capture; the second keeps the text values.
    for (int which = 0; which < 2; ++which) {
        d->BeginStateBlock();
        RecordTextStates(font);
        DWORD block = 0;
        d->EndStateBlock(&block);
        if (which == 0) {
            font->dwSavedStateBlock = block;
        } else {
            font->dwDrawStateBlock = block;
        }
    }
    return 0;
}

void CD3DFont_InvalidateDeviceObjects(CD3DFont* font) {
    if (!font) return;
    if (font->pVB) {
        font->pVB->Release();
        font->pVB = nullptr;
    }
    if (font->pDevice) {
        if (font->dwSavedStateBlock) font->pDevice->DeleteStateBlock(font->dwSavedStateBlock);
        if (font->dwDrawStateBlock) font->pDevice->DeleteStateBlock(font->dwDrawStateBlock);
    }
    font->dwSavedStateBlock = 0;
    font->dwDrawStateBlock = 0;
}

HRESULT CD3DFont_DeleteDeviceObjects(CD3DFont* font) {
    if (!font) return 0;
    if (font->pTexture) {
        font->pTexture->Release();
        font->pTexture = nullptr;
    }
    font->pDevice = nullptr;
    return 0;
}

void CD3DFont_dtor(CD3DFont* font) {
    CD3DFont_InvalidateDeviceObjects(font);
    CD3DFont_DeleteDeviceObjects(font);
}

HRESULT CD3DFont_DrawText(CD3DFont* font, float x, float y, uint32_t colour, const char* text, uint32_t flags) {
    if (!font || !font->pVB || !font->pDevice || !text) return E_FAIL;
    IDirect3DDevice8* d = font->pDevice;
    // Saves the caller's values of the recorded states before the text values replace them. The
    // vertex shader and stream source set below are not among them and stay set after the call.
    d->CaptureStateBlock(font->dwSavedStateBlock);
    d->ApplyStateBlock(font->dwDrawStateBlock);
    d->SetVertexShader(KOR_FONT_FVF);
    d->SetStreamSource(0, font->pVB, sizeof(FontVertex));
    if (flags & KOR_FONT_FILTERED) {
        d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    }
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);

    // A scale the text fitting left at zero or below (or NaN) would make every size
    // infinite: it counts as 1.
    const float scale = (font->fTextScale > 0.0f && std::isfinite(font->fTextScale)) ? font->fTextScale : 1.0f;
    // Multiplying by the atlas size turns the stored fractions back into texels; the scale then
    // divides, so an 8-texel glyph at scale 2 is drawn 4 pixels wide.
    const float texW = (float)font->nTexWidth, texH = (float)font->nTexHeight;
    const float startX = x;
    const float* space = font->afTexCoords[0];
    HRESULT result = 0;

    BYTE* data = nullptr;
    FontVertex* v = nullptr;
    int count = 0;
    if (FAILED(font->pVB->Lock(0, 0, &data, D3DLOCK_DISCARD)) || !data) {
        result = E_FAIL;
    } else {
        v = (FontVertex*)data;
        for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
            const unsigned char c = *p;
            if (c == '\n') {
                x = startX;
                y += (space[3] - space[1]) * texH / scale;
                continue;
            }
            // Skipped bytes do not move x. Character 127 passes, but its rectangle was never
            // filled, so its quad has no area.
            if (c < kFirstChar || c - kFirstChar >= KOR_FONT_GLYPHS) continue;
            const float* r = font->afTexCoords[c - kFirstChar];
            const float w = (r[2] - r[0]) * texW / scale;
            const float h = (r[3] - r[1]) * texH / scale;
            // Direct3D 8 puts pixel centres on whole coordinates; the half-pixel shift lines
            // texels up with pixels and keeps point-sampled text sharp.
            const float l = x - 0.5f, t = y - 0.5f, rt = x + w - 0.5f, b = y + h - 0.5f;
            const FontVertex quad[6] = {
                {l, b, 0.9f, 1.0f, colour, r[0], r[3]},  {l, t, 0.9f, 1.0f, colour, r[0], r[1]},
                {rt, b, 0.9f, 1.0f, colour, r[2], r[3]}, {rt, t, 0.9f, 1.0f, colour, r[2], r[1]},
                {rt, b, 0.9f, 1.0f, colour, r[2], r[3]}, {l, t, 0.9f, 1.0f, colour, r[0], r[1]},
            };
            memcpy(v + count, quad, sizeof quad);
            count += 6;
            x += w;
            // Flushes when another quad would not fit: 49 characters make 294 vertices and leave
            // room for one more, the 50th makes 300 and draws 100 triangles.
            if (count > KOR_FONT_VERTICES - 6) {
                font->pVB->Unlock();
                d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, (UINT)(count / 3));
                count = 0;
                // Cleared before the new lock, so that after a failed one the code below the loop
                // neither unlocks nor draws.
                data = nullptr;
                if (FAILED(font->pVB->Lock(0, 0, &data, D3DLOCK_DISCARD)) || !data) {
                    result = E_FAIL;
                    break;
                }
                v = (FontVertex*)data;
            }
        }
        if (data) {
            font->pVB->Unlock();
            if (count > 0) d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, (UINT)(count / 3));
        }
    }
    d->ApplyStateBlock(font->dwSavedStateBlock);
    // The depth function is not in the recorded blocks, so it is set to this fixed value and not
    // to what the caller had.
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    return result;
}
