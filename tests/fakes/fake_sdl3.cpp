// The scripted SDL3 table behind FakeSdl.
#include "fakes/fake_sdl3.h"

#include "platform/window/sdlw_window.h"

#include <algorithm>

namespace {

// Answers the window layer's SDL3 calls from the plain in-memory state of one FakeSdl, so tests
// need no video device. An entry function that works on a window looks it up with Find, then reads
// or changes its record, and the changes leave a line in the call log. Events travel the other
// way: a test queues them with the Push methods and Fake_SDL_PollEvent hands them out oldest
// first. FakeSdl_Install has to run before an entry is called, because Fake() follows g_pFake
// without a check.
FakeSdl* g_pFake = nullptr;

FakeSdl& Fake() { return *g_pFake; }

// Joins the name and the decimal number with one space, so window 1 gives "SDL_CreateWindow 1".
// Tests compare whole entries, so a change to this format breaks their expectations.
void Log(const std::string& what, uint64_t arg) { Fake().calls.push_back(what + " " + std::to_string(arg)); }

// The handle given to the window layer is the address of the record itself. It stays valid while
// more windows are made, because push_back on a deque does not move the elements already there.
sdl3::Window* AsWindow(FakeSdlWindow& w) { return reinterpret_cast<sdl3::Window*>(&w); }

// Sets or clears a flag of a known window and logs the call.
bool Change(const char* name, sdl3::Window* window, sdl3::WindowFlags set, sdl3::WindowFlags clear) {
    // A destroyed window counts as unknown here, so the call fails and leaves no log line.
    FakeSdlWindow* w = Fake().Find(window);
    if (!w)
        return false;
    // Clearing comes before setting, so a bit present in both masks ends up set. Flags in neither
    // mask keep their state: minimizing a maximized borderless window leaves it minimized and
    // borderless.
    w->flags = (w->flags & ~clear) | set;
    Log(name, w->id);
    return true;
}

void SDLW_SDLCALL Fake_SDL_SetMainReady() { Fake().calls.push_back("SDL_SetMainReady"); }
bool SDLW_SDLCALL Fake_SDL_Init(sdl3::InitFlags flags) {
    // Logged before the scripted answer, so a failed start-up shows in the log too.
    Log("SDL_Init", flags);
    return Fake().initSucceeds;
}
bool SDLW_SDLCALL Fake_SDL_SetHint(const char* name, const char* value) {
    Fake().calls.push_back(std::string("SDL_SetHint ") + name + "=" + value);
    return true;
}
const char* SDLW_SDLCALL Fake_SDL_GetError() { return Fake().error.c_str(); }
sdl3::Window* SDLW_SDLCALL Fake_SDL_CreateWindow(const char* title, int w, int h, sdl3::WindowFlags flags) {
    // A refused creation adds neither a record nor a log line.
    if (!Fake().createSucceeds)
        return nullptr;
    FakeSdlWindow win;
    // Ids count from 1 and follow the position in the deque: the first window is 1 and the next is
    // 2, even if the first has been destroyed by then. Zero stays free to mean no window.
    win.id = static_cast<sdl3::WindowID>(Fake().windows.size() + 1);
    // A std::string cannot be built from a null pointer, so a missing title is kept as a visible
    // marker.
    win.title = title ? title : "(null)";
    win.w = w;
    win.h = h;
    win.flags = flags;
    Fake().windows.push_back(win);
    Log("SDL_CreateWindow", win.id);
    // The handle must point at the stored copy; the local record is gone when the function
    // returns.
    return AsWindow(Fake().windows.back());
}
void SDLW_SDLCALL Fake_SDL_DestroyWindow(sdl3::Window* window) {
    if (FakeSdlWindow* w = Fake().Find(window)) {
        // The record is marked, not erased. Erasing it would shift later windows away from their
        // ids and could invalidate handles already given out. A second destroy finds nothing and
        // logs nothing.
        w->destroyed = true;
        Log("SDL_DestroyWindow", w->id);
    }
}
sdl3::WindowID SDLW_SDLCALL Fake_SDL_GetWindowID(sdl3::Window* window) {
    FakeSdlWindow* w = Fake().Find(window);
    return w ? w->id : 0;
}
sdl3::WindowFlags SDLW_SDLCALL Fake_SDL_GetWindowFlags(sdl3::Window* window) {
    FakeSdlWindow* w = Fake().Find(window);
    return w ? w->flags : 0;
}
sdl3::PropertiesID SDLW_SDLCALL Fake_SDL_GetWindowProperties(sdl3::Window* window) {
    FakeSdlWindow* w = Fake().Find(window);
    // Window 2 gets properties id 1002, which Fake_SDL_GetPointerProperty turns back into 2. An
    // unknown window gets 0.
    return w ? 1000 + w->id : 0;
}
void* SDLW_SDLCALL Fake_SDL_GetPointerProperty(sdl3::PropertiesID props, const char* name, void* defaultValue) {
    // The comparison comes first so that the subtraction yields an id of at least 1 and cannot
    // wrap round.
    FakeSdlWindow* w = props > 1000 ? Fake().Find(props - 1000) : nullptr;
    if (w && Fake().handleProperty && std::string(name) == sdl3::PROP_WINDOW_WIN32_HWND_POINTER)
        return FakeSdl::HandleFor(w->id);
    return defaultValue;
}
bool SDLW_SDLCALL Fake_SDL_SetWindowPosition(sdl3::Window* window, int x, int y) {
    FakeSdlWindow* w = Fake().Find(window);
    if (!w)
        return false;
    w->x = x;
    w->y = y;
    // The log holds the id only; a test reads the new coordinates from the window record.
    Log("SDL_SetWindowPosition", w->id);
    return true;
}
bool SDLW_SDLCALL Fake_SDL_GetWindowPosition(sdl3::Window* window, int* x, int* y) {
    FakeSdlWindow* w = Fake().Find(window);
    if (!w)
        return false;
    *x = w->x;
    *y = w->y;
    return true;
}
bool SDLW_SDLCALL Fake_SDL_SetWindowSize(sdl3::Window* window, int cx, int cy) {
    FakeSdlWindow* w = Fake().Find(window);
    if (!w)
        return false;
    w->w = cx;
    w->h = cy;
    Log("SDL_SetWindowSize", w->id);
    return true;
}
bool SDLW_SDLCALL Fake_SDL_GetWindowSize(sdl3::Window* window, int* cx, int* cy) {
    FakeSdlWindow* w = Fake().Find(window);
    if (!w)
        return false;
    *cx = w->w;
    *cy = w->h;
    return true;
}
bool SDLW_SDLCALL Fake_SDL_GetWindowBordersSize(sdl3::Window* window, int* top, int* left, int* bottom, int* right) {
    // When the sizes are not known, the four outputs are left as the caller set them.
    if (!Fake().Find(window) || !Fake().bordersKnown)
        return false;
    *top = Fake().borderTop;
    *left = Fake().borderLeft;
    *bottom = Fake().borderBottom;
    *right = Fake().borderRight;
    return true;
}
bool SDLW_SDLCALL Fake_SDL_SetWindowBordered(sdl3::Window* window, bool bordered) {
    // The flag has the opposite sense of the argument: turning the border on clears BORDERLESS.
    // The argument is part of the logged name, as in "SDL_SetWindowBordered(true) 1".
    return bordered ? Change("SDL_SetWindowBordered(true)", window, 0, sdl3::WINDOW_BORDERLESS)
                    : Change("SDL_SetWindowBordered(false)", window, sdl3::WINDOW_BORDERLESS, 0);
}
bool SDLW_SDLCALL Fake_SDL_SetWindowResizable(sdl3::Window* window, bool resizable) {
    return resizable ? Change("SDL_SetWindowResizable(true)", window, sdl3::WINDOW_RESIZABLE, 0)
                     : Change("SDL_SetWindowResizable(false)", window, 0, sdl3::WINDOW_RESIZABLE);
}
bool SDLW_SDLCALL Fake_SDL_ShowWindow(sdl3::Window* window) { return Change("SDL_ShowWindow", window, 0, sdl3::WINDOW_HIDDEN); }
bool SDLW_SDLCALL Fake_SDL_HideWindow(sdl3::Window* window) { return Change("SDL_HideWindow", window, sdl3::WINDOW_HIDDEN, 0); }
bool SDLW_SDLCALL Fake_SDL_MinimizeWindow(sdl3::Window* window) {
    return Change("SDL_MinimizeWindow", window, sdl3::WINDOW_MINIMIZED, sdl3::WINDOW_MAXIMIZED);
}
bool SDLW_SDLCALL Fake_SDL_MaximizeWindow(sdl3::Window* window) {
    return Change("SDL_MaximizeWindow", window, sdl3::WINDOW_MAXIMIZED, sdl3::WINDOW_MINIMIZED);
}
bool SDLW_SDLCALL Fake_SDL_RestoreWindow(sdl3::Window* window) {
    // Both states go at once, so a window that was maximized and then minimized comes back at
    // normal state, not maximized.
    return Change("SDL_RestoreWindow", window, 0, sdl3::WINDOW_MAXIMIZED | sdl3::WINDOW_MINIMIZED);
}
// With empty masks Change only looks the window up and logs the call.
bool SDLW_SDLCALL Fake_SDL_RaiseWindow(sdl3::Window* window) { return Change("SDL_RaiseWindow", window, 0, 0); }
bool SDLW_SDLCALL Fake_SDL_SetWindowRelativeMouseMode(sdl3::Window* window, bool enabled) {
    FakeSdlWindow* w = Fake().Find(window);
    if (!w)
        return false;
    w->relativeMouse = enabled;
    Log(enabled ? "SDL_SetWindowRelativeMouseMode(true)" : "SDL_SetWindowRelativeMouseMode(false)", w->id);
    return true;
}
bool SDLW_SDLCALL Fake_SDL_ShowCursor() {
    Fake().calls.push_back("SDL_ShowCursor");
    return true;
}
bool SDLW_SDLCALL Fake_SDL_HideCursor() {
    Fake().calls.push_back("SDL_HideCursor");
    return true;
}
void SDLW_SDLCALL Fake_SDL_PumpEvents() {}
bool SDLW_SDLCALL Fake_SDL_PollEvent(sdl3::Event* event) {
    if (Fake().events.empty())
        return false;
    // A null event only asks whether something is waiting, so the queue keeps its front event.
    if (event) {
        *event = Fake().events.front();
        Fake().events.pop_front();
    }
    return true;
}
// Nothing arrives while a test waits: an empty queue answers as an error would.
bool SDLW_SDLCALL Fake_SDL_WaitEvent(sdl3::Event* event) { return Fake_SDL_PollEvent(event) || (!event && !Fake().events.empty()); }
uint64_t SDLW_SDLCALL Fake_SDL_GetTicks() { return Fake().ticks; }
bool SDLW_SDLCALL Fake_SDL_ShowMessageBox(const sdl3::MessageBoxData* data, int* buttonid) {
    FakeSdlBox box;
    box.flags = data->flags;
    box.window = data->window;
    box.title = data->title ? data->title : "(null)";
    box.message = data->message ? data->message : "(null)";
    for (int i = 0; i < data->numbuttons; ++i) {
        box.buttons.push_back(data->buttons[i]);
        // The copied button still points at the caller's text, which may be gone when the test
        // looks at the box. The label is therefore kept as a string of its own.
        box.labels.push_back(data->buttons[i].text);
    }
    // Stored before the answer is chosen, so a box scripted to fail can be inspected as well.
    Fake().boxes.push_back(box);
    if (Fake().boxAnswer == FakeBoxAnswer::Fail)
        return false;
    uint32_t key = Fake().boxAnswer == FakeBoxAnswer::Return ? sdl3::MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT
                                                             : sdl3::MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    *buttonid = -1;  // closed without a button when no button takes the key
    // The loop does not stop at a match, so the last button carrying the chosen key gives the
    // answer.
    for (int i = 0; i < data->numbuttons; ++i)
        if (data->buttons[i].flags & key)
            *buttonid = data->buttons[i].buttonID;
    return true;
}

// Turns each name in the shared entry list into its Fake_ function. The table is filled by
// position, so it follows the order of SDL3_API_ENTRIES, and a listed entry without a fake does
// not compile.
#define FAKE_ENTRY(name) Fake_##name,
const sdl3::Api kFakeApi = {SDL3_API_ENTRIES(FAKE_ENTRY)};
#undef FAKE_ENTRY

sdl3::Event Blank(uint32_t type) {
    sdl3::Event e{};
    e.type = type;
    return e;
}

}  // namespace

// Compares addresses only and does not read through the argument, so a null or unknown handle
// simply gives null.
FakeSdlWindow* FakeSdl::Find(sdl3::Window* window) {
    for (FakeSdlWindow& w : windows)
        if (AsWindow(w) == window && !w.destroyed)
            return &w;
    return nullptr;
}

FakeSdlWindow* FakeSdl::Find(sdl3::WindowID id) {
    // Zero and too large ids are refused before the index is used. With two windows, id 2 gives
    // windows[1] and id 3 gives null.
    if (id == 0 || id > windows.size() || windows[id - 1].destroyed)
        return nullptr;
    return &windows[id - 1];
}

// Gives a distinct non-null number for comparing, such as 0x5001 for window 1. There is no memory
// behind it, so it must not be dereferenced.
void* FakeSdl::HandleFor(sdl3::WindowID id) { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x5000 + id)); }

bool FakeSdl::Called(const std::string& call) const {
    // Matches a whole entry: "SDL_ShowWindow" alone is not found when the log holds
    // "SDL_ShowWindow 1".
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void FakeSdl::PushQuit() { events.push_back(Blank(sdl3::EVENT_QUIT)); }

// The id is not looked up, so a test can queue events for unknown or destroyed windows.
void FakeSdl::PushWindow(uint32_t type, sdl3::WindowID id, int32_t data1, int32_t data2) {
    sdl3::Event e = Blank(type);
    e.window.windowID = id;
    e.window.data1 = data1;
    e.window.data2 = data2;
    events.push_back(e);
}

void FakeSdl::PushMotion(sdl3::WindowID id, float x, float y, float xrel, float yrel) {
    sdl3::Event e = Blank(sdl3::EVENT_MOUSE_MOTION);
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    events.push_back(e);
}

void FakeSdl::PushButton(sdl3::WindowID id, uint8_t button, bool down, float x, float y) {
    sdl3::Event e = Blank(down ? sdl3::EVENT_MOUSE_BUTTON_DOWN : sdl3::EVENT_MOUSE_BUTTON_UP);
    e.button.windowID = id;
    e.button.button = button;
    // The press state appears in both the event type and this field; setting both from one
    // argument keeps them in agreement.
    e.button.down = down;
    e.button.x = x;
    e.button.y = y;
    events.push_back(e);
}

void FakeSdl::PushWheel(sdl3::WindowID id, float y, bool flipped) {
    sdl3::Event e = Blank(sdl3::EVENT_MOUSE_WHEEL);
    e.wheel.windowID = id;
    e.wheel.y = y;
    // Only the direction is marked. The y value is queued as given, with no change of sign.
    e.wheel.direction = flipped ? sdl3::MOUSEWHEEL_FLIPPED : sdl3::MOUSEWHEEL_NORMAL;
    events.push_back(e);
}

void FakeSdl::PushKey(int scancode, bool down) {
    sdl3::Event e = Blank(down ? sdl3::EVENT_KEY_DOWN : sdl3::EVENT_KEY_UP);
    e.key.scancode = scancode;
    e.key.down = down;
    events.push_back(e);
}

void FakeSdl_Install(FakeSdl& fake) {
    // Keeps the address only, so the fake must outlive the calls made through the table. Its own
    // log, windows and events are not cleared here.
    g_pFake = &fake;
    sdlw_set_api(&kFakeApi);
    sdlw_reset();
}
