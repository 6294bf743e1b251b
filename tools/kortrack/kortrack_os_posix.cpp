// Command line and files on POSIX: arguments are UTF-8, paths are passed on unchanged.
#include "kortrack_os.h"

#include "compat/mf/mf_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// An empty result is what the callers below take for an unusable path.
std::string KortrackOs_Path(const KortrackString& path) {
    std::string posix;
    MfText_ToUtf8(path.c_str(), &posix);
    return posix;
}

// Flushes a file or folder to disk; errors are left to the calls around it.
void KortrackOs_Sync(const std::string& path, int flags) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool KortrackOs_GetArguments(int argc, char** argv, std::vector<KortrackString>* pArgs) {
    pArgs->clear();
    for (int i = 1; i < argc; ++i) {
        std::u16string arg;
        // One argument that is not valid UTF-8 refuses the whole command line, and the list is
        // emptied so that no partial set of arguments remains.
        if (!MfText_FromUtf8(argv[i], &arg)) {
            pArgs->clear();
            return false;
        }
        pArgs->push_back(arg);
    }
    return true;
}

FILE* KortrackOs_OpenWrite(const KortrackString& path) {
    std::string posix = KortrackOs_Path(path);
    return posix.empty() ? nullptr : fopen(posix.c_str(), "wb");
}

void KortrackOs_Delete(const KortrackString& path) {
    std::string posix = KortrackOs_Path(path);
    if (!posix.empty()) {
        unlink(posix.c_str());
    }
}

HRESULT KortrackOs_Replace(const KortrackString& from, const KortrackString& to) {
    std::string source = KortrackOs_Path(from);
    std::string target = KortrackOs_Path(to);
    if (source.empty() || target.empty()) {
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    }
    // The contents must reach the disk before the new name does; otherwise a crash after the
    // rename could leave the output's name on an incomplete file.
    KortrackOs_Sync(source, O_RDONLY);
    if (rename(source.c_str(), target.c_str()) != 0) {
        return MfError_FromErrno(errno);
    }
    // The rename is an entry in the folder, so the folder is synced as well: "music/a.ogg" syncs
    // "music", "/a.ogg" syncs "/", and "a.ogg", without a slash, syncs ".".
    size_t slash = target.rfind('/');
    KortrackOs_Sync(slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash)),
                    O_RDONLY | O_DIRECTORY);
    return S_OK;
}
