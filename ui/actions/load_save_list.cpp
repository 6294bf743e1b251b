// The list of saved games (or profiles) of the load and player menus: the user's and
// the game's "save_game" folders merged.
#include "platform/runtime/kor_path.h"
#include "ui/actions/actions.h"

int LoadSave_FillList(CMenu* menu, const char* pattern) {
    char user[KOR_PATH_SIZE], game[KOR_PATH_SIZE];
    KorPath_User(user, sizeof user, "save_game", nullptr);
    KorPath_Game(game, sizeof game, "save_game", nullptr);
    KorDir_Set(user);
    return CMenu_FillFileListDirs(menu, user, game, pattern);
}
