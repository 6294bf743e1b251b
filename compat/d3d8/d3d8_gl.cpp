// Loading of the OpenGL entry points from the current SDL context.
#include "compat/d3d8/d3d8_gl.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

KorGl g_Gl;

namespace {

bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    size_t n = strlen(name);
    for (const char* p = strstr(list, name); p; p = strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

}  // namespace

bool KorGl_Load() {
    bool ok = true;
#define KOR_GL_LOAD(name)                                                              \
    g_Gl.name = reinterpret_cast<decltype(g_Gl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!g_Gl.name)                                                                    \
        ok = false;
    KOR_GL_FUNCTIONS(KOR_GL_LOAD)
#undef KOR_GL_LOAD
#define KOR_GL_LOAD_OPTIONAL(name) \
    g_Gl.name = reinterpret_cast<decltype(g_Gl.name)>(SDL_GL_GetProcAddress("gl" #name));
    KOR_GL_OPTIONAL_FUNCTIONS(KOR_GL_LOAD_OPTIONAL)
#undef KOR_GL_LOAD_OPTIONAL
    if (!ok)
        return false;
    const char* version = reinterpret_cast<const char*>(g_Gl.GetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!version || sscanf(version, "%d.%d", &major, &minor) != 2 || major * 10 + minor < 21)
        return false;
    const char* ext = reinterpret_cast<const char*>(g_Gl.GetString(GL_EXTENSIONS));
    // Mesa's software rasterisers filter anisotropically by an elliptical average over
    // every texel of the footprint, tens of times slower than the rest of a frame:
    // there an anisotropic filter samples as the linear one does.
    const char* renderer = reinterpret_cast<const char*>(g_Gl.GetString(GL_RENDERER));
    const bool bSoftware = renderer && (strstr(renderer, "llvmpipe") || strstr(renderer, "softpipe"));
    g_Gl.bAnisotropy = !bSoftware && (HasExtension(ext, "GL_EXT_texture_filter_anisotropic") ||
                                      HasExtension(ext, "GL_ARB_texture_filter_anisotropic"));
    g_Gl.bMirrorClamp = HasExtension(ext, "GL_EXT_texture_mirror_clamp") ||
                        HasExtension(ext, "GL_ARB_texture_mirror_clamp_to_edge") || major * 10 + minor >= 44;
    g_Gl.fMaxAnisotropy = 1.0f;
    if (g_Gl.bAnisotropy)
        g_Gl.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &g_Gl.fMaxAnisotropy);
    g_Gl.GetError();
    return true;
}
