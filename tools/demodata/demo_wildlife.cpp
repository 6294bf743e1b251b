// A sandbox preset of the user folder that sets the wildlife choices: more fish and
// plants on a larger map, no sharks.
#include "tools/demodata/demodata.h"

bool Demo_WriteWildlife(const DemoFolders& folders) {
    if (folders.user.empty()) return true;
    return Demo_WriteFile(folders.user, "presets/Teeming reef.txt",
                          "; Korvellan preset\n"
                          "sandbox.map_size = 100\n"
                          "sandbox.fish = 200\n"
                          "sandbox.sharks = off\n"
                          "sandbox.plants = 150\n"
                          "sandbox.density = area\n");
}
