// The menu layout files: "menu.txt" (the user's copy, "menu_user.txt" in portable
// mode) with the menus and buttons, and "button.txt" with the menus and buttons that
// each action button opens.
#pragma once

struct CMyD3DApplication;

// --- menu_layout_load.cpp ---
// Appends the menus of the layout file to the application's menu list and links them
// from "button.txt". Without a readable layout no menu is loaded and "button.txt" is
// not read. Null: nothing.
void CMyD3DApplication_LoadMenus(CMyD3DApplication* app);

// --- menu_layout_save.cpp ---
// Writes the layout of every menu and button but the program's own into the user
// folder through a safe file (minimized menus restored first); a failed write keeps
// the previous file. Null: nothing.
void CMyD3DApplication_SaveMenus(CMyD3DApplication* app);
