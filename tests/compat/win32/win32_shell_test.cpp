// Known folders on the XDG folders: where they lie, creation, failures.
#include "win32_test_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // Saves the current value, then sets the new one; a null value removes the variable.
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old text is copied before setenv runs, because that call may invalidate the pointer
        // from getenv. The flag tells an unset variable from one set to an empty string.
        m_saved.push_back({name, old ? old : "", old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // Goes backwards so that a name set twice ends with the value saved first, which is the
        // one from before the test.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> m_saved;
};

// Cuts each wide character to one byte, which is right for the ASCII paths used here. A null
// pointer gives an empty string.
std::string Narrow(const WCHAR* w) {
    std::string s;
    for (; w && *w; ++w)
        s += static_cast<char>(*w);
    return s;
}

// Returns the folder as narrow text and frees the system's copy. On failure it also checks that
// the output pointer was cleared.
std::string KnownFolder(REFKNOWNFOLDERID id, DWORD flags, HRESULT* hr) {
    // A value other than null, so that the check after a failure cannot pass by itself.
    PWSTR path = reinterpret_cast<PWSTR>(1);
    *hr = SHGetKnownFolderPath(id, flags, nullptr, &path);
    std::string out = Narrow(path);
    if (FAILED(*hr)) {
        EXPECT_EQ(path, nullptr);
    }
    // The caller owns the returned string. After a failure the pointer is null, which
    // CoTaskMemFree accepts.
    CoTaskMemFree(path);
    return out;
}

TEST(Win32Shell, saved_games_is_xdg_data_home_created_on_request) {
    Win32TestDir dir;
    // Declared after dir and so destroyed before it: the variables are restored before the folder
    // object goes.
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", dir.Join("data/share").c_str());
    HRESULT hr;
    // Without the create flag a missing folder is an error and nothing is made on disk. The same
    // request with KF_FLAG_CREATE below must make both levels, "data" and "share".
    EXPECT_EQ(KnownFolder(FOLDERID_SavedGames, 0, &hr), "");
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(dir.Exists("data"));
    EXPECT_EQ(KnownFolder(FOLDERID_SavedGames, KF_FLAG_CREATE, &hr), dir.Game("data/share"));
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(dir.Exists("data/share"));
}

TEST(Win32Shell, relative_xdg_value_falls_back_to_home) {
    Win32TestDir dir;
    ScopedEnv env;
    env.Set("HOME", dir.Path().c_str());
    // A relative value is ignored, and the path comes from HOME with ".local/state" added.
    env.Set("XDG_STATE_HOME", "relative/state");
    HRESULT hr;
    EXPECT_EQ(KnownFolder(FOLDERID_LocalAppData, KF_FLAG_CREATE, &hr), dir.Game(".local/state"));
    EXPECT_EQ(hr, S_OK);
    env.Set("XDG_DATA_HOME", nullptr);
    // The unset variable falls back to HOME too. KF_FLAG_DONT_VERIFY returns the path although the
    // folder is missing, and does not create it.
    EXPECT_EQ(KnownFolder(FOLDERID_SavedGames, KF_FLAG_DONT_VERIFY, &hr), dir.Game(".local/share"));
    EXPECT_EQ(hr, S_OK);
    EXPECT_FALSE(dir.Exists(".local/share"));
}

TEST(Win32Shell, program_data_and_unknown_folders) {
    HRESULT hr;
    EXPECT_EQ(KnownFolder(FOLDERID_ProgramData, 0, &hr), "\\var\\tmp");
    EXPECT_EQ(hr, S_OK);
    const KNOWNFOLDERID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(KnownFolder(other, 0, &hr), "");
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, nullptr), E_INVALIDARG);
    CoTaskMemFree(nullptr);
}

}  // namespace
