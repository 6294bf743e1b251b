// The user folder's "presets" folder with one saved set of sandbox options.
#include "tools/demodata/demodata.h"

bool Demo_WritePresets(const DemoFolders& folders) {
    if (folders.user.empty())
        return true;
    return Demo_WriteFile(folders.user, "presets/Dusk canyon.txt",
                          "; Korvellan preset\n"
                          "environment.time_of_day = dusk\n"
                          "sandbox.map_size = 120\n");
}
