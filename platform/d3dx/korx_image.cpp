// Chooses the image decoder by the file's first byte.
#include "platform/d3dx/korx_image.h"

#include <cstdlib>
#include <cstring>

// Clears the image, refuses null or very short input and hands the bytes to the PNG or BMP
// decoder; after a failure it frees and clears again, so no pixels remain.
KorxImageResult korx_image_decode(const uint8_t* data, size_t size, KorxImage* img) {
    if (!img)
        return KORX_IMAGE_BAD;
    memset(img, 0, sizeof(*img));
    if (!data || size <= 7)
        return KORX_IMAGE_BAD;
    KorxImageResult r = data[0] == 0x89 ? korx_png_decode(data, size, img) : korx_bmp_decode(data, size, img);
    if (r != KORX_IMAGE_OK) {
        korx_image_free(img);
        memset(img, 0, sizeof(*img));
    }
    return r;
}

void korx_image_free(KorxImage* img) {
    if (!img)
        return;
    free(img->pPixels);
    // A second call then frees null, which does nothing.
    img->pPixels = nullptr;
}
