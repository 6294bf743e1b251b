// Raw DEFLATE data decoded into a fixed buffer, twice back to back (the second stream
// may refer to the first one's output, as compressed X files do).
#include <cstdlib>

#include "platform/d3dx/korx_inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t s_out[1 << 20];
    // The first byte picks the buffer size, so the checks at its end are reached.
    size_t cap = size ? 1 + (size_t{data[0]} << 12) : sizeof s_out;
    size_t pos = 0;
    if (size) {
        ++data;
        --size;
    }
    if (korx_inflate(data, size, s_out, cap, &pos) == 0 && pos <= cap) {
        korx_inflate(data, size, s_out, cap, &pos);
    }
    if (pos > cap) {
        abort();
    }
    return 0;
}
