// Known folders on the XDG base folders: Saved Games is $XDG_DATA_HOME
// (~/.local/share), Local AppData $XDG_STATE_HOME (~/.local/state), ProgramData
// /var/tmp. Paths are answered in the game's form, in memory for CoTaskMemFree.
#include "compat/win32/win32_file.h"

#include "compat/win32/win32_local.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

const KNOWNFOLDERID FOLDERID_SavedGames = {0x4c5c32ff, 0xbb9d, 0x43b0, {0xb5, 0xb4, 0x2d, 0x72, 0xe5, 0x4e, 0xaa, 0xa4}};
const KNOWNFOLDERID FOLDERID_LocalAppData = {0xf1b32785, 0x6fba, 0x4fcf, {0x9d, 0x55, 0x7b, 0x8e, 0x7f, 0x15, 0x70, 0x91}};
const KNOWNFOLDERID FOLDERID_ProgramData = {0x62ab5d82, 0xfdc1, 0x4dc3, {0xa9, 0xdd, 0x07, 0x0d, 0x1d, 0x49, 0x5d, 0x97}};

namespace {

std::string HomeFolder() {
    const char* home = getenv("HOME");
    if (home && home[0] == '/')
        return home;
    struct passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : "";
}

// An XDG base folder: the variable when it holds an absolute path (relative values
// are ignored, as the XDG rules say), else the default under the home folder.
std::string XdgFolder(const char* variable, const char* underHome) {
    const char* value = getenv(variable);
    if (value && value[0] == '/')
        return value;
    std::string home = HomeFolder();
    return home.empty() ? "" : home + "/" + underHome;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates a folder and the folders above it; XDG folders are private to the user.
bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
        if (!IsFolder(prefix) && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return IsFolder(path);
    }
}

}  // namespace

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE /*hToken*/, PWSTR* ppszPath) {
    if (!ppszPath)
        return E_INVALIDARG;
    *ppszPath = nullptr;
    std::string path;
    if (rfid == FOLDERID_SavedGames)
        path = XdgFolder("XDG_DATA_HOME", ".local/share");
    else if (rfid == FOLDERID_LocalAppData)
        path = XdgFolder("XDG_STATE_HOME", ".local/state");
    else if (rfid == FOLDERID_ProgramData)
        path = "/var/tmp";
    else
        return E_INVALIDARG;
    if (path.empty())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();

    if (!IsFolder(path)) {
        if (dwFlags & KF_FLAG_CREATE) {
            if (!MakeFolders(path))
                return HRESULT_FROM_WIN32(Win32Error_FromErrno(errno, path));
        } else if (!(dwFlags & KF_FLAG_DONT_VERIFY)) {
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        }
    }
    std::u16string wide = Win32_Utf8ToWide(Win32Path_FromPosix(path).c_str());
    auto* out = static_cast<WCHAR*>(malloc((wide.size() + 1) * sizeof(WCHAR)));
    if (!out)
        return E_OUTOFMEMORY;
    memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    *ppszPath = out;
    return S_OK;
}

void CoTaskMemFree(LPVOID pv) { free(pv); }
