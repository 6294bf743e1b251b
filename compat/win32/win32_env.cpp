// Environment, current directory, module file names and short names, in the
// game's path form (backslashes) where Windows answers a path.
#include "compat/win32/win32_file.h"

#include "compat/win32/win32_local.h"
#include "compat/win32/win32_module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Win32's answer for a string into a caller's buffer of size units: the length
// when it fits with its terminator, else the size needed (terminator included)
// and nothing copied.
template <typename Char>
DWORD CopyOrNeed(const std::basic_string<Char>& text, Char* buf, DWORD size) {
    if (buf && size > text.size()) {
        memcpy(buf, text.c_str(), (text.size() + 1) * sizeof(Char));
        return static_cast<DWORD>(text.size());
    }
    return static_cast<DWORD>(text.size() + 1);
}

// GetModuleFileName's answer: a name that does not fit is cut to size - 1 units
// and terminated, the result is size and the error ERROR_INSUFFICIENT_BUFFER.
template <typename Char>
DWORD CopyTruncating(const std::basic_string<Char>& text, Char* buf, DWORD size) {
    if (!buf || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (text.size() < size) {
        memcpy(buf, text.c_str(), (text.size() + 1) * sizeof(Char));
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(text.size());
    }
    memcpy(buf, text.c_str(), (size - 1) * sizeof(Char));
    buf[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

// The POSIX path of a module: the program for null or the program's own handle,
// else the library a LoadLibraryA handle stands for. Empty when unknown.
std::string ModulePath(HMODULE hModule) {
    if (!hModule || hModule == GetModuleHandleA(nullptr))
        return Win32Module_ProgramPath();
    struct link_map* map = nullptr;
    if (dlinfo(reinterpret_cast<void*>(hModule), RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    char real[PATH_MAX];
    return realpath(map->l_name, real) ? std::string(real) : std::string(map->l_name);
}

}  // namespace

DWORD GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize) {
    if (!lpName || !*lpName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* value = getenv(lpName);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    return CopyOrNeed(std::string(value), lpBuffer, nSize);
}

BOOL SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue) {
    if (!lpName || !*lpName || strchr(lpName, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int r = lpValue ? setenv(lpName, lpValue, 1) : unsetenv(lpName);
    if (r != 0) {
        Win32Error_SetFromErrno(errno, {});
        return FALSE;
    }
    return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    std::vector<char> cwd(PATH_MAX);
    if (!getcwd(cwd.data(), cwd.size())) {
        Win32Error_SetFromErrno(errno, {});
        return 0;
    }
    return CopyOrNeed(Win32Path_FromPosix(cwd.data()), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
    std::string path = Win32Path_ToPosix(lpPathName);
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (chdir(path.c_str()) != 0) {
        SetLastError(errno == ENOTDIR ? ERROR_DIRECTORY : Win32Error_FromErrno(errno, path));
        return FALSE;
    }
    return TRUE;
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
    if (!lpPathName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return SetCurrentDirectoryA(Win32_WideToUtf8(lpPathName).c_str());
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    std::string path = ModulePath(hModule);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    return CopyTruncating(Win32Path_FromPosix(path), lpFilename, nSize);
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    std::string path = ModulePath(hModule);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::u16string wide = Win32_Utf8ToWide(Win32Path_FromPosix(path).c_str());
    return CopyTruncating(wide, lpFilename, nSize);
}

DWORD GetShortPathNameW(LPCWSTR lpszLongPath, LPWSTR lpszShortPath, DWORD cchBuffer) {
    if (!lpszLongPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string narrow = Win32_WideToUtf8(lpszLongPath);
    std::string path = Win32Path_ToPosix(narrow.c_str());
    struct stat st;
    if (path.empty() || lstat(path.c_str(), &st) != 0) {
        Win32Error_SetFromErrno(path.empty() ? ENOENT : errno, path);
        return 0;
    }
    std::u16string longPath;
    for (size_t i = 0; lpszLongPath[i]; ++i)
        longPath += lpszLongPath[i];
    return CopyOrNeed(longPath, lpszShortPath, cchBuffer);
}
