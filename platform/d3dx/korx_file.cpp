// Whole-file reads for the D3DX readers.
#include "platform/d3dx/korx_file.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/runtime/kor_path.h"

KorxReadResult korx_read_file(const char* name, uint8_t** data, size_t* size) {
    *data = nullptr;
    *size = 0;
    FILE* f = name ? kor_fopen(name, "rb") : nullptr;
    if (!f)
        return KORX_READ_OPEN;
    // A folder opens for reading on Linux, and its end lies at the largest offset: a
    // model naming ".." as its texture asked for that many bytes.
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        fclose(f);
        return KORX_READ_OPEN;
    }
    KorxReadResult result = KORX_READ_OK;
    long length = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        length = ftell(f);
    if (length < 0 || fseek(f, 0, SEEK_SET) != 0) {
        result = KORX_READ_SHORT;
    } else if (length > 0) {
        uint8_t* buf = (uint8_t*)malloc((size_t)length);
        if (!buf) {
            result = KORX_READ_NOMEM;
        } else if (fread(buf, 1, (size_t)length, f) != (size_t)length) {
            free(buf);
            result = KORX_READ_SHORT;
        } else {
            *data = buf;
            *size = (size_t)length;
        }
    }
    fclose(f);
    return result;
}
