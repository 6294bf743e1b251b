// The OpenGL 2.1 (compatibility profile) entry points the Direct3D 8 layer calls,
// loaded through SDL from the current context, with framebuffer objects.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#define KOR_GL_FUNCTIONS(X)                                                                 \
    X(GetString) X(GetIntegerv) X(GetFloatv) X(GetError) X(Enable) X(Disable) X(Viewport)   \
    X(Scissor) X(ClearColor) X(ClearDepth) X(ClearStencil) X(Clear) X(ColorMask)            \
    X(DepthMask) X(DepthFunc) X(DepthRange) X(StencilFunc) X(StencilOp) X(StencilMask)      \
    X(BlendFunc) X(CullFace) X(FrontFace) X(PolygonMode) X(PolygonOffset) X(ShadeModel)     \
    X(PixelStorei) X(ReadPixels) X(GenTextures) X(DeleteTextures) X(BindTexture)            \
    X(TexImage2D) X(TexSubImage2D) X(TexParameteri) X(TexParameterf) X(TexParameterfv)      \
    X(DrawArrays) X(DrawElements) X(Finish) X(Flush) X(ClipPlane) X(MatrixMode)              \
    X(LoadIdentity) X(DrawRangeElements) X(ActiveTexture) X(BlendEquation)                  \
    X(PointParameteri) X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData)           \
    X(BufferSubData) X(CreateShader) X(ShaderSource) X(CompileShader) X(GetShaderiv)        \
    X(GetShaderInfoLog) X(CreateProgram) X(AttachShader) X(BindAttribLocation)              \
    X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog) X(UseProgram) X(DeleteShader)       \
    X(DeleteProgram) X(GetUniformLocation) X(Uniform1i) X(Uniform1f) X(Uniform2f)           \
    X(Uniform4f) X(Uniform1fv) X(Uniform3fv) X(Uniform4fv) X(UniformMatrix3fv) X(UniformMatrix4fv)                            \
    X(VertexAttribPointer) X(EnableVertexAttribArray) X(DisableVertexAttribArray)           \
    X(VertexAttrib4f) X(GenFramebuffers) X(DeleteFramebuffers) X(BindFramebuffer)           \
    X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(CheckFramebufferStatus) X(GenRenderbuffers)                \
    X(DeleteRenderbuffers) X(BindRenderbuffer) X(RenderbufferStorage)                       \
    X(RenderbufferStorageMultisample) X(BlitFramebuffer)

// Entry points that may be missing without harm (the layer then does without).
#define KOR_GL_OPTIONAL_FUNCTIONS(X) X(ProvokingVertex)

struct KorGl {
#define KOR_GL_MEMBER(name) decltype(&::gl##name) name;
    KOR_GL_FUNCTIONS(KOR_GL_MEMBER)
    KOR_GL_OPTIONAL_FUNCTIONS(KOR_GL_MEMBER)
#undef KOR_GL_MEMBER
    bool bAnisotropy;   // GL_EXT_texture_filter_anisotropic
    bool bMirrorClamp;  // GL_EXT_texture_mirror_clamp or GL 4.4
    float fMaxAnisotropy;
};

// The table of the context made current last; filled by KorGl_Load.
extern KorGl g_Gl;

// Loads every entry point from the current context (SDL_GL_GetProcAddress);
// false when a required one is missing or the context is older than 2.1.
bool KorGl_Load();
