// The MCI music window: the game opens, plays, pauses, resumes, stops and closes its
// music track and intro sound through it and learns from mode notifications when a
// track has ended. Whatever file the game names, the Ogg Vorbis file of the same stem
// is streamed through one OpenAL source. There is no visible window: the handle is
// the address of the one record, and MciAl_Pump, once per main-loop pass, keeps the
// stream fed. Main thread only.
#pragma once

#include "platform/sound/al_api.h"
#include "platform/win32.h"

// The MCI window's style bit and messages the game uses (the system headers declare
// them only for the real MCI window).
#ifndef MCIWNDF_NOTIFYMODE
#define MCIWNDF_NOTIFYMODE 0x0100
#endif
#ifndef MCIWNDM_SETZOOM
#define MCIWNDM_SETZOOM 0x046C
#endif
#ifndef MCIWNDM_SETVOLUME
#define MCIWNDM_SETVOLUME 0x046E
#endif
#ifndef MCIWNDM_OPENA
#define MCIWNDM_OPENA 0x0499
#endif
#ifndef MCIWNDM_NOTIFYMODE
#define MCIWNDM_NOTIFYMODE 0x04C8
#endif

// Closes an open file, resets the modes, keeps the parent and the style, sets the
// volume to 1000 and opens file when given (its result is not reported). Every call
// returns the same handle.
HWND MciAl_CreateA(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file);
// The music window's messages; a message for any other window goes to
// sdlw_SendMessageA. MCIWNDM_SETVOLUME (lParam 0..1000): 0, MCIERR_OUTOFRANGE outside
// that range, MCIERR_INVALID_DEVICE_ID without an open file. MCIWNDM_OPENA (lParam the
// name): 0 or MCIERR_FILE_NOT_FOUND. MCI_PLAY, MCI_STOP, MCI_PAUSE, MCI_RESUME: 0, or
// MCIERR_INVALID_DEVICE_ID without an open file. MCI_CLOSE and anything else: 0.
// A mode change is notified to the parent with MCIWNDM_NOTIFYMODE (wParam the handle,
// lParam the mode) when the style has MCIWNDF_NOTIFYMODE.
LRESULT MciAl_SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Once per main-loop pass: installs the focus hook, runs the device follow step and
// refills the stream; a track that has ended stops and is notified once.
void MciAl_Pump(void);

// --- test seams (nothing in the game calls them) ---
// Supplies the two queue functions in place of the library's (null: look them up);
// the next open takes them anew.
typedef void (*MciAlQueueInstall)(LPALSOURCEQUEUEBUFFERS* queue, LPALSOURCEUNQUEUEBUFFERS* unqueue);
void MciAl_TestSetQueueApi(MciAlQueueInstall install);
// Replaces sdlw_SendMessageA for forwarded messages and notifications (null: restore).
typedef LRESULT (*MciAlSendFn)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void MciAl_TestSetSend(MciAlSendFn send);
