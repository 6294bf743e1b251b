// kor_demodata <game folder> [<user folder>]: writes the demo data set.
#include "tools/demodata/demodata.h"

#include <cstdio>

// Runs the demo set's writers in turn on the folders named on the command line and stops at the
// first that returns false. The exit code is 0 when all succeed, 1 when a writer fails and 2 for a
// wrong argument count.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: kor_demodata <game folder> [<user folder>]\n");
        return 2;
    }
    DemoFolders folders{argv[1], argc > 2 ? argv[2] : ""};
    struct Writer {
        // Ends the sentence "could not write the ...", so it has to read as a noun phrase.
        const char* what;
        bool (*write)(const DemoFolders&);
    };
    // Table order is run order: the layout comes first, so the game's folders exist before the
    // other writers start.
    static const Writer kWriters[] = {
        {"game folder layout", Demo_WriteLayout},
        {"mods", Demo_WriteMods},
        {"mission mod", Demo_WriteMissionMod},
        {"presets", Demo_WritePresets},
        {"wildlife preset", Demo_WriteWildlife},
        {"sounds", Demo_WriteSounds},
        {"particle pictures", Demo_WriteParticles},
        {"type tables", Demo_WriteTables},
        {"building types", Demo_WriteBuildings},
        {"models", Demo_WriteModels},
        {"building models", Demo_WriteBuildingModels},
        {"object types", Demo_WriteObjects},
        {"object models", Demo_WriteObjectModels},
        {"backdrops and ground layers", Demo_WriteSurroundings},
        {"messages and missions", Demo_WriteMessages},
        {"menus", Demo_WriteMenus},
        {"pictures", Demo_WritePictures},
        {"speakers' pictures", Demo_WriteSpeakers},
        {"menu art sources", Demo_WriteArt},
        {"benchmark save", Demo_WriteBenchSave},
    };
    for (const Writer& w : kWriters) {
        if (!w.write(folders)) {
            fprintf(stderr, "kor_demodata: could not write the %s\n", w.what);
            return 1;
        }
    }
    return 0;
}
