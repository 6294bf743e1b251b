// The application's entries of the model's service table.
#pragma once

// --- install_services.cpp ---
// Installs the application's effects, sounds, textures, text, view settings
// and the interface's texture reloads as the model's services. The program does it
// first of all, before any global object is made.
void App_InstallServices(void);
