// What the in-game click handler's files share: the click being handled and the
// groups of its rule chain, each run in turn on every click.
#pragma once

#include <cstring>

#include "ui/menu/menu.h"

struct ClickContext {
    CMenu* menu;        // the clicked button's menu
    CButton* button;    // the clicked button
    const char* name;   // its name
    BOOL* leftClick;    // cleared when a click opens a menu
    CMenu** head;       // the menu list
};

inline bool Click_Is(const ClickContext& c, const char* name) { return strcmp(c.name, name) == 0; }
inline bool Click_Begins(const char* s, const char* prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }

// The groups, in the chain's order. Each runs every rule of its own that the name
// matches; a non-zero result ends the chain with it (only the load request does).
void ClickRules_Build(ClickContext& c);
void ClickRules_Menus(ClickContext& c);
void ClickRules_Profile(ClickContext& c);
void ClickRules_Messages(ClickContext& c);
int ClickRules_Saves(ClickContext& c);
void ClickRules_Tile(ClickContext& c);

// The clicked menu hidden unless it is on by default.
inline void Click_HideMenu(const ClickContext& c) { CMenu_Hide(c.menu, TRUE); }
