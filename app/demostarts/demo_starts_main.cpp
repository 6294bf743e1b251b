// kor_demostarts <game folder>: adds the demo missions' start files ("missions/<id>.msf")
// to a demo data set kor_demodata wrote there, written by the game's own save writer.
// The game is started without a device on a fresh user folder and without the
// builder's KOR_* variables, so the files depend on nothing but the demo data.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/demostarts/demo_starts.h"
#include "app/object/app_object.h"
#include "app/services/install_services.h"
#include "app/settings/kor_settings_startup.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

void DropGameVariables(void) {
    std::vector<std::string> names;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "KOR_", 4) == 0) names.emplace_back(*e, strcspn(*e, "="));
    for (const std::string& name : names) unsetenv(name.c_str());
}

// Every start file the writer made in the user's "missions" folder goes into the game
// folder's, where the game finds the shipped ones.
bool MoveStarts(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return false;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (e.path().extension() != ".msf") continue;
        if (!fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, ec)) return false;
    }
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: kor_demostarts <game folder>\n");
        return 2;
    }
    DropGameVariables();
    std::error_code ec;
    const fs::path game = fs::absolute(argv[1], ec);
    std::string temp = (fs::temp_directory_path(ec) / "kor_demostarts.XXXXXX").string();
    if (ec || !mkdtemp(temp.data())) {
        fprintf(stderr, "kor_demostarts: no temporary user folder\n");
        return 1;
    }
    int ok = KorPath_InitWith(game.string().c_str(), temp.c_str());
    if (ok) {
        App_InstallServices();
        zr_static_init();
        KorMods_Init();
        KorSettings_Startup();
        ok = KorDemoStarts_WriteAll(&g_App) && MoveStarts(fs::path(temp) / "missions", game / "missions");
    }
    fs::remove_all(temp, ec);
    if (!ok) fprintf(stderr, "kor_demostarts: the start files were not written into %s\n", game.string().c_str());
    return ok ? 0 : 1;
}
