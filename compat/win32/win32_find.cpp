// FindFirstFileA/FindNextFileA on readdir: the wildcards "*" and "?" matched
// ignoring ASCII case, "." and ".." listed first as Windows lists them in a folder
// that is not a root, the rest in Windows' order (names compared ignoring case).
#include "compat/win32/win32_file.h"

#include "compat/win32/win32_local.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Folds ASCII letters only, one byte at a time ('q' becomes 'Q'). The bytes of multi-byte UTF-8
// letters pass unchanged, so those letters match only in their own case.
char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// "*" matches any run, "?" one character; a pattern ending in ".*" also matches a
// name without that dot ("*.*" takes every name, "readme.*" takes "readme").
bool Match(const char* pattern, const char* name) {
    // The latest "*" is remembered as the pattern after it (starP) and the place in the name where
    // its run ends (starN). Going back to that one star is enough, so no recursion is needed.
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starP = ++pattern;
            starN = name;
        } else if (*pattern == '?' || (*pattern && Fold(*pattern) == Fold(*name))) {
            ++pattern;
            ++name;
        } else if (starP) {
            // A mismatch after a star makes the star's run one step longer and tries the rest of
            // the pattern again. With "*ab" on "aab", "b" fails against the second "a", and the
            // retry from that "a" succeeds.
            pattern = starP;
            name = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so leftover stars match an empty run. "*.*" on "readme" gets here with
    // ".*" left, because its first star ran over the whole name looking for a dot.
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0' || (pattern[0] == '.' && pattern[1] == '*' && pattern[2] == '\0');
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// A strict total order for std::sort. Folding to upper case matters for the characters between "Z"
// and "a": "_" (0x5F) sorts after every letter, so "aab" comes before "a_b".
bool LessNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char ca = Fold(a[i]), cb = Fold(b[i]);
        // Compared as unsigned so that UTF-8 bytes from 0x80 up sort after ASCII even where char
        // is signed.
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in case still get a fixed order by their bytes: "README" before
    // "Readme".
    return a < b;
}

// The whole result of one search, collected by FindFirstFileA. The handle is this object's address
// and owns it until FindClose; next is the index of the entry FindNextFileA returns.
struct FindSearch : Win32Object {
    std::vector<WIN32_FIND_DATAA> entries;
    size_t next = 0;
};

// Fills *out for one name, and writes it only on success. False means the caller drops the name:
// it does not fit cFileName with its terminator, or it can no longer be examined.
bool Describe(const std::string& folder, const std::string& name, WIN32_FIND_DATAA* out) {
    if (name.size() >= sizeof(out->cFileName))
        return false;
    std::string path = folder == "/" ? "/" + name : folder + "/" + name;
    struct stat st;
    // lstat looks at the link itself, which is what lets the attributes and the reparse tag show
    // that the name is a link.
    if (lstat(path.c_str(), &st) != 0)
        return false;
    WIN32_FIND_DATAA d;
    memset(&d, 0, sizeof(d));
    d.dwFileAttributes = Win32File_Attributes(path, st);
    if (S_ISLNK(st.st_mode))
        d.dwReserved0 = IO_REPARSE_TAG_SYMLINK;
    struct stat target = st;
    // Size and times come from what a link leads to. For a dangling link stat fails, and the
    // link's own values are used instead.
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &target) != 0)
        target = st;
    uint64_t size = S_ISDIR(target.st_mode) ? 0 : static_cast<uint64_t>(target.st_size);
    // The size is split into two 32-bit halves: 5 GiB (0x140000000) gives high 1 and low
    // 0x40000000.
    d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    d.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    d.ftCreationTime = Win32File_ToFileTime(target.st_ctim);
    d.ftLastAccessTime = Win32File_ToFileTime(target.st_atim);
    d.ftLastWriteTime = Win32File_ToFileTime(target.st_mtim);
    memcpy(d.cFileName, name.c_str(), name.size() + 1);
    *out = d;
    return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
    if (!lpFileName || !lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string spec = lpFileName;
    size_t cut = spec.find_last_of("/\\");
    // The folder part keeps its separator, so "\*" yields the root and not an empty string, which
    // would mean the current directory. "\data\*.txt" splits into "\data\" and "*.txt"; only the
    // folder is translated to a POSIX path.
    std::string folderPart = cut == std::string::npos ? "" : spec.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string folder = folderPart.empty() ? "." : Win32Path_ToPosix(folderPart.c_str());
    // Trailing slashes go, but a lone "/" stays, because the root is recognised below by comparing
    // with "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();

    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32Error_FromErrno(errno, {}));
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    // A plain name is looked up as the case-insensitive path translation would find it.
    const bool wildcard = HasWildcard(pattern);
    while (struct dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        if (Match(pattern.c_str(), name.c_str()))
            names.push_back(name);
    }
    closedir(dir);
    // Sorting comes before "." and ".." are added: characters such as "!" sort before a dot and
    // would otherwise push them from the front.
    std::sort(names.begin(), names.end(), LessNoCase);
    if (!wildcard && names.size() > 1) {
        // An exact spelling wins over other spellings of the same name.
        auto exact = std::find(names.begin(), names.end(), pattern);
        names.assign(1, exact != names.end() ? *exact : names.front());
    }
    if (folder != "/") {
        // ".." is inserted first and "." then goes in front of it, which gives the order ".",
        // "..". Both must still match the pattern, so "*.txt" lists neither.
        if (Match(pattern.c_str(), ".."))
            names.insert(names.begin(), "..");
        if (Match(pattern.c_str(), "."))
            names.insert(names.begin(), ".");
    }

    auto* search = new FindSearch;
    for (const std::string& name : names) {
        WIN32_FIND_DATAA d;
        if (Describe(folder, name, &d))
            search->entries.push_back(d);
    }
    if (search->entries.empty()) {
        delete search;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *lpFindFileData = search->entries[0];
    // Entry 0 has just been returned, so FindNextFileA continues at 1.
    search->next = 1;
    SetLastError(ERROR_SUCCESS);
    return Win32Handle_FromObject(search);
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
    // The cast turns away handles of other object kinds as well as file handles, for which
    // Win32Handle_Object gives null.
    auto* search = dynamic_cast<FindSearch*>(Win32Handle_Object(hFindFile));
    if (!search || !lpFindFileData) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // next stays at the end, so further calls keep failing with ERROR_NO_MORE_FILES.
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *lpFindFileData = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
    auto* search = dynamic_cast<FindSearch*>(Win32Handle_Object(hFindFile));
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The handle is the object's address, so it must not be used after this.
    delete search;
    return TRUE;
}
