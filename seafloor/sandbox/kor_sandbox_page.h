// The "Sandbox" page of the options screen, opened from the main menu's sandbox
// screen: its record and its registration.
#pragma once

struct KorOwnPage;

// --- kor_sandbox_page.cpp ---
// Registers the page (once; it must run before the options screen installs itself).
void KorSandbox_RegisterPage(void);
// The page's record. The interface's sandbox panel puts its callbacks (third action,
// picture panel, cells, typed keys) into it at start-up, before the options screen
// installs itself.
KorOwnPage* KorSandbox_Page(void);
