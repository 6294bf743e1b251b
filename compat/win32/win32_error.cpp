// Thread-local last-error value, and the Win32 codes for failed POSIX calls.
#include "compat/win32/win32_local.h"

#include <sys/stat.h>

#include <cerrno>

namespace {
// Keeps a separate last-error value for each thread and turns errno values into the Win32 codes
// stored there. Win32Error_SetFromErrno joins the two: it translates through Win32Error_FromErrno
// and stores the result with SetLastError. The path matters for ENOENT alone, where the file
// system is asked again.
thread_local DWORD t_lastError = ERROR_SUCCESS;

bool ParentIsFolder(const std::string& posixPath) {
    size_t slash = posixPath.find_last_of('/');
    // "a.dat" gives ".", "/a.dat" gives "/", and "saves/a.dat" gives "saves".
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : posixPath.substr(0, slash);
    struct stat st;
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

DWORD Win32Error_FromErrno(int err, const std::string& posixPath) {
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        // A missing "saves/a.dat" is ERROR_FILE_NOT_FOUND while the folder saves exists, otherwise
        // ERROR_PATH_NOT_FOUND. An empty path skips the look-up.
        return posixPath.empty() || ParentIsFolder(posixPath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EIO:
        return ERROR_WRITE_FAULT;
    // An errno without its own case still yields a failure code, never ERROR_SUCCESS.
    default:
        return ERROR_GEN_FAILURE;
    }
}

void Win32Error_SetFromErrno(int err, const std::string& posixPath) {
    SetLastError(Win32Error_FromErrno(err, posixPath));
}
