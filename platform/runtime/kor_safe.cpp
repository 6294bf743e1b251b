// Safe file replacement: the new contents go to "<target>.tmp", which replaces the
// target only once it is complete and on disk; any failure leaves the old target.
#include "platform/runtime/kor_safe.h"

#include "platform/runtime/kor_path_local.h"

#include <cstring>

#ifdef _WIN32
#include <io.h>
#endif

namespace {

// Closes the stream when open and deletes the temporary file.
void Drop(KorSafeFile* h) {
    if (h->file)
        fclose(h->file);
    h->file = nullptr;
    DeleteFileA(h->tmpPath);
}

}  // namespace

FILE* KorSafe_Open(KorSafeFile* h, const char* name, const char* mode) {
    if (!h)
        return nullptr;
    memset(h, 0, sizeof(*h));
    // An empty name would resolve to the emulated directory itself: it names no file.
    if (!name || !*name || !mode)
        return nullptr;
    KorPath_Resolve(h->path, sizeof(h->path), name);
    size_t len = strlen(h->path);
    if (len == 0 || len + strlen(".tmp") >= sizeof(h->tmpPath)) {
        h->path[0] = '\0';
        return nullptr;
    }
    memcpy(h->tmpPath, h->path, len);
    memcpy(h->tmpPath + len, ".tmp", sizeof(".tmp"));
    // Never through the mod overlay: the temporary file belongs beside the target.
    h->file = KorPath_HostOpen(h->tmpPath, mode);
    return h->file;
}

int KorSafe_Close(KorSafeFile* h) {
    if (!h || !h->file)
        return 0;
    if (h->discard || fflush(h->file) != 0 || ferror(h->file)) {
        Drop(h);
        return 0;
    }
    // The operating system's buffers too: a failed flush there means the data may
    // never reach the disk, so the old target is kept.
    intptr_t os = _get_osfhandle(_fileno(h->file));
    if (os != reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE) && !FlushFileBuffers(reinterpret_cast<HANDLE>(os))) {
        Drop(h);
        return 0;
    }
    FILE* f = h->file;
    h->file = nullptr;
    if (fclose(f) != 0) {
        DeleteFileA(h->tmpPath);
        return 0;
    }
    if (!MoveFileExA(h->tmpPath, h->path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(h->tmpPath);
        return 0;
    }
    return 1;
}

void KorSafe_Abort(KorSafeFile* h) {
    if (h && h->file)
        Drop(h);
}
