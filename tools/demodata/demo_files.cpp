// Writing the demo set's files and folders.
#include "tools/demodata/demodata.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// Creates folders and writes whole files below a root folder, reporting success as a bool.
// Demo_WriteFiles hands its entries to Demo_WriteFile in order and stops at the first failure,
// leaving the files already written in place.
bool Demo_MakeDir(const std::string& root, const std::string& rel) {
    std::error_code ec;
    fs::create_directories(fs::path(root) / fs::path(rel).make_preferred(), ec);
    return !ec;
}

bool Demo_WriteFile(const std::string& root, const std::string& rel, const std::string& contents) {
    fs::path path = fs::path(root) / fs::path(rel).make_preferred();
    std::error_code ec;
    // The error code goes unchecked because a missing folder makes the open below fail.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(out);
}

bool Demo_WriteFiles(const std::string& root, const DemoFile* files, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!Demo_WriteFile(root, files[i].rel, files[i].text))
            return false;
    return true;
}
