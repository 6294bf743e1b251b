// BMP and PNG files as the texture loader decodes them; FUZZ_DECODER picks the decoder.
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/d3dx/korx_image.h"

// Decodes the input once and aborts when the result and the image disagree: success needs pixels
// and sides from 1 to 16384, failure must leave no pixel pointer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorxImage img;
    KorxImageResult r;
#if defined(FUZZ_PNG)
    img = KorxImage{};
    r = korx_png_decode(data, size, &img);
#elif defined(FUZZ_BMP)
    img = KorxImage{};
    r = korx_bmp_decode(data, size, &img);
#else
    r = korx_image_decode(data, size, &img);
#endif
    if (r == KORX_IMAGE_OK) {
        if (!img.pPixels || img.nWidth < 1 || img.nWidth > 16384 || img.nHeight < 1 || img.nHeight > 16384) {
            abort();
        }
        uint32_t sum = 0;
        // Reading every pixel exposes a buffer shorter than width times height.
        for (size_t i = 0, n = size_t{img.nWidth} * img.nHeight; i < n; ++i) {
            sum += img.pPixels[i];
        }
        Fuzz_Use(sum);
    } else if (img.pPixels) {
        abort();
    }
    korx_image_free(&img);
    return 0;
}
