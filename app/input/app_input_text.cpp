// Typing into the game's two text fields: the player's name at the main menu and
// the save name in a game.
#include <cstring>

#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/profiles/profile.h"
#include "platform/window/sdlw_dinput.h"
#include "ui/menu/menu.h"
#include "ui/textfit/kor_textfit.h"

#define KOR_TEXT_FIELD_CHARS 32  // both fields hold at most this many characters
#define KOR_BACKSPACE_REPEAT_MS 100

void fv_type_char(CMyD3DApplication* app, char* text, char ch) {
    if (!app || !text) return;
    const size_t length = strlen(text);
    if (length >= KOR_TEXT_FIELD_CHARS) return;
    if ((app->abKeyState[DIK_LSHIFT] & 0x80) || (app->abKeyState[DIK_RSHIFT] & 0x80)) {
        app->abKeyState[DIK_LSHIFT] = app->abKeyState[DIK_RSHIFT] = 0;
        if (ch >= 'a') ch = (char)(ch - 32);
    }
    text[length] = ch;
    text[length + 1] = '\0';
}

void FrameMove_TextInput(CMyD3DApplication* app) {
    if (!app || !g_bTextInput) return;
    // The main menu may come before any profile exists: nothing to type into then.
    char* text = g_bAtMainMenu ? (g_pPlayerProfile ? g_pPlayerProfile->szName : nullptr) : g_szSaveName;
    char ch = App_ReadTypedChar(app);
    if (text) {
        if (g_bAtMainMenu && ch == ' ') ch = '_';
        if (ch != KOR_TYPED_NONE) fv_type_char(app, text, ch);
        if (FrameMove_KeyReady(app, DIK_BACK, KOR_BACKSPACE_REPEAT_MS)) {
            app->adwKeyTime[DIK_BACK] = g_tNow;
            app->abKeyState[DIK_BACK] = 0;
            const size_t length = strlen(text);
            if (length) text[length - 1] = '\0';
        }
    }
    memset(app->abKeyState, 0, sizeof app->abKeyState);
}
