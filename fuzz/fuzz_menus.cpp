// The menus' layout file and the buttons' links: the input is "menu.txt", then after a
// line "#####" "button.txt" (empty without one). The menus made are freed after each.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/object/app_object.h"
#include "fuzz/fuzz_files.h"
#include "ui/layout/menu_layout.h"
#include "ui/menu/menu.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz_Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kSplit[] = "\n#####\n";
    const uint8_t* end = data + size;
    const uint8_t* cut = std::search(data, end, kSplit, kSplit + sizeof kSplit - 1);
    const uint8_t* links = cut == end ? end : cut + sizeof kSplit - 1;
    if (!Fuzz_WriteFile("menu.txt", data, size_t(cut - data)) || !Fuzz_WriteFile("button.txt", links, size_t(end - links))) {
        return 0;
    }
    std::unique_ptr<CMyD3DApplication> app(new CMyD3DApplication());
    CMyD3DApplication_LoadMenus(app.get());
    while (CMenu* menu = app->pMenus) {
        app->pMenus = (CMenu*)menu->pNext;
        CMenu_Destroy(menu);
        free(menu);
    }
    return 0;
}
