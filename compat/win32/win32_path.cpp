// The one translation between the game's Windows-style paths and POSIX paths.
// Game data made on Windows mixes letter case, so each component that exists on
// disk is matched ignoring ASCII case (an exact match wins).
#include "compat/win32/win32_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool AsciiEqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (ca != cb)
            return false;
    }
    return *a == *b;
}

// The disk's spelling of name inside folder, matched ignoring ASCII case; when several
// spellings exist the smallest in byte order is taken, so the answer does not depend
// on the order the folder lists its entries. Empty when there is none.
std::string FindNoCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return {};
    std::string best;
    while (struct dirent* e = readdir(dir)) {
        if (AsciiEqualNoCase(e->d_name, name.c_str()) && (best.empty() || best.compare(e->d_name) > 0))
            best = e->d_name;
    }
    closedir(dir);
    return best;
}

}  // namespace

std::string Win32Path_ToPosix(const char* path) {
    if (!path || !*path)
        return {};
    const bool absolute = IsSeparator(path[0]);
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path;; ++p) {
        if (*p == '\0' || IsSeparator(*p)) {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        } else {
            part += *p;
        }
    }
    const bool trailing = IsSeparator(path[std::char_traits<char>::length(path) - 1]);

    std::string out = absolute ? "/" : "";
    bool onDisk = true;  // the folder built so far exists, so its entries can be matched
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i];
        if (onDisk && name != "." && name != "..") {
            std::string candidate = out + name;
            struct stat st;
            if (lstat(candidate.c_str(), &st) != 0) {
                std::string found = errno == ENOENT ? FindNoCase(out.empty() ? "." : out, name) : "";
                if (found.empty())
                    onDisk = false;
                else
                    name = found;
            }
        }
        out += name;
        if (i + 1 < parts.size() || trailing)
            out += '/';
    }
    return out;
}

std::string Win32Path_FromPosix(const std::string& posixPath) {
    std::string out = posixPath;
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}
