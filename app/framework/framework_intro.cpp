// The intro's sound, the title that follows it, and the music track that repeats for
// the rest of the game, all through the MCI music window.
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/sound/mci_al.h"

namespace {

// Runs the intro film and the looping music through the single MCI window g_hMCIWnd, with
// g_nIntroState deciding what a stop means. PlayIntroVideo leaves the state at playing when the
// film starts, and Framework_MusicStopped then turns its end into the title. Once the state is the
// game, the same handler reopens the track instead. Files open by bare name, so each path enters
// "music_tracks" first and goes back to g_szGameDir.
LRESULT Send(UINT message, LPARAM lParam) { return MciAl_SendMessageA(g_hMCIWnd, message, 0, lParam); }

// Shifts a volume that is 0 at full and negative below it onto the MCI scale: -10000 gives 0,
// -2500 gives 750 and 0 gives 1000.
LPARAM MusicVolume() { return (LPARAM)((g_lMusicVolume + 10000) / 10); }

}  // namespace

void PlayIntroVideo(CMyD3DApplication* app) {
    g_nIntroState = KOR_INTRO_PLAYING;
    if (g_bDisableVideo) {
        g_nIntroState = KOR_INTRO_GAME;
        PlayMusicTrack(app);
        KorDir_Set(g_szGameDir);
        return;
    }
    App_SetGameSubdir("music_tracks");
    LRESULT open = Send(MCIWNDM_OPENA, (LPARAM) "Intro.avi");
    // The zoom is a whole percentage of a 720-pixel width: a 1440-pixel screen gives 200, and 1024
    // gives 142, rounded down.
    Send(MCIWNDM_SETZOOM, (LPARAM)(app->nScreenWidth * 100 / 720));
    LRESULT volume = Send(MCIWNDM_SETVOLUME, MusicVolume());
    LRESULT play = Send(MCI_PLAY, 0);
    // The game folder is current again either way: every later file is looked up
    // from there.
    KorDir_Set(g_szGameDir);
    if (open == 0 && volume == 0 && play == 0) {
        SetFocus(g_hMCIWnd);
        return;
    }
    SetFocus(app->hWnd);
    g_nIntroState = KOR_INTRO_TITLE;
}

LRESULT PlayMusicTrack(CMyD3DApplication* app) {
    if (g_bDisableMusic) {
        g_bMusicEnabled = 0;
    } else {
        App_SetGameSubdir("music_tracks");
        LRESULT result = Send(MCIWNDM_OPENA, (LPARAM) "track_1.wma");
        if (result == 0) result = Send(MCIWNDM_SETVOLUME, MusicVolume());
        if (result == 0) result = Send(MCI_PLAY, 0);
        // With music switched off the track is still opened and started, then paused, so it stays
        // loaded.
        if (result == 0 && !g_bMusicEnabled) result = Send(MCI_PAUSE, 0);
        if (result != 0) {
            g_bMusicEnabled = 0;
            // One failure turns music off for good here: later calls skip the open, and
            // Framework_MusicStopped no longer restarts the track.
            g_bDisableMusic = 1;
            KorDir_Set(g_szGameDir);
            return result;
        }
        if (g_bLogEnabled) WriteLog("Music track loaded ok", 1);
    }
    KorDir_Set(g_szGameDir);
    SetFocus(app->hWnd);
    return 0;
}

void Framework_MusicStopped(CMyD3DApplication* app) {
    // The g_bQuit test keeps a stop during shutdown from starting the track again.
    if (!g_bDisableMusic && g_nIntroState == KOR_INTRO_GAME && !g_bQuit) {
        Send(MCI_CLOSE, 0);
        App_SetGameSubdir("music_tracks");
        Send(MCIWNDM_OPENA, (LPARAM) "track_1.wma");
        Send(MCIWNDM_SETVOLUME, MusicVolume());
        Send(MCI_PLAY, 0);
        if (!g_bMusicEnabled) Send(MCI_PAUSE, 0);
        KorDir_Set(g_szGameDir);
        SetFocus(app->hWnd);
    } else if (g_nIntroState == KOR_INTRO_PLAYING) {
        Send(MCI_CLOSE, 0);
        SetFocus(app->hWnd);
        g_nIntroState = KOR_INTRO_TITLE;
    }
}
