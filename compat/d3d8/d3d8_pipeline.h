// Direct3D 8's fixed-function pipeline as GLSL programs: the key that says which
// program a draw needs, the cache of programs and their uniforms.
#pragma once

#include "compat/d3d8/d3d8_local.h"

#include <string>

// What one texture stage does; only stages before the first disabled colour
// operation are keyed.
struct KorStageKey {
    uint8_t colorOp, colorArg1, colorArg2, colorArg0;
    uint8_t alphaOp, alphaArg1, alphaArg2, alphaArg0;
    uint8_t resultTemp;    // RESULTARG is TEMP
    uint8_t texCoord;      // the vertex's coordinate set, 0..7
    uint8_t texGen;        // 0 the set, 1 camera-space normal, 2 position, 3 reflection vector
    uint8_t texCount;      // 0 untransformed, else components the texture transform gives (2..4)
    uint8_t texProjected;  // divide by the last of those components
    uint8_t hasTexture;
    uint8_t lodBias;       // MIPMAPLODBIAS is not 0
};

// Everything that changes the generated shaders; built zeroed so it compares bytewise.
struct KorPipelineKey {
    uint8_t pretransformed, normal, diffuse, specular, psize, tween;
    uint8_t texSize[8];  // components of each coordinate set of the vertex, 0 absent
    uint8_t lighting, nLights;
    uint8_t lightType[KOR_MAX_ACTIVE_LIGHTS];
    uint8_t localViewer, normalize, specularEnable;
    uint8_t diffSrc, ambSrc, specSrc, emisSrc;  // 0 material, 1 vertex diffuse, 2 vertex specular
    uint8_t fogKind;  // 0 none, 1 per vertex, 2 per pixel (table), 3 from the specular alpha
    uint8_t fogMode;  // D3DFOGMODE of the kind
    uint8_t rangeFog, wFog;
    uint8_t nStages;
    KorStageKey stage[KOR_STAGES];
    uint8_t alphaFunc;  // 0 no alpha test, else D3DCMPFUNC
    uint8_t point, pointSprite, pointScale;
    uint8_t clipMask;
};

// Groups of uniforms, each uploaded again only when its version moved.
enum KorUniformGroup { KOR_UG_MATRIX, KOR_UG_LIGHT, KOR_UG_MATERIAL, KOR_UG_FOG, KOR_UG_MISC, KOR_UG_COUNT };

struct KorProgram {
    GLuint program = 0;
    uint32_t versions[KOR_UG_COUNT];
    GLint uWv, uProj, uNm, uHalfPixel, uViewport, uTween;
    GLint uLDiffuse, uLSpecular, uLAmbient, uLPos, uLDir, uLAtt, uLSpot;
    GLint uMDiffuse, uMAmbient, uMSpecular, uMEmissive, uMPower, uGlobalAmbient;
    GLint uFog, uFogColor;
    GLint uTFactor, uAlphaRef, uPoint, uPointScale, uLodBias, uTexMat[KOR_STAGES];
};

class KorPipelineCache {
public:
    ~KorPipelineCache();
    // The program of a key, compiled on first use; null when it does not build.
    KorProgram* Get(const KorPipelineKey& key);
    // Forgets every program (the context is going away or was lost).
    void Clear();
    void Bump(KorUniformGroup g) { ++m_versions[g]; }
    void BumpAll() {
        for (uint32_t& v : m_versions)
            ++v;
    }
    const uint32_t* Versions() const { return m_versions; }
    bool m_bKeyDirty = true;
    KorPipelineKey m_key;          // the key of the last draw
    KorProgram* m_pCurrent = nullptr;
    GLuint m_boundProgram = 0;

private:
    std::unordered_map<std::string, std::unique_ptr<KorProgram>> m_programs;
    uint32_t m_versions[KOR_UG_COUNT] = {1, 1, 1, 1, 1};
};

// The key of a draw of the given layout and primitive.
void KorPipeline_BuildKey(const KorDeviceState& s, const KorVertexLayout& layout, bool bPoints, KorPipelineKey* key);
// The enabled lights in index order, at most KOR_MAX_ACTIVE_LIGHTS.
int KorPipeline_ActiveLights(const KorDeviceState& s, const D3DLIGHT8** out);
// Uploads the uniforms of the groups whose version moved since the program last had them.
void KorPipeline_Uniforms(KorProgram* p, const KorPipelineKey& key, const KorDeviceState& s, const uint32_t* versions);
// The GLSL sources of a key (for the cache and for tests of the generator).
std::string KorShader_VertexSource(const KorPipelineKey& key);
std::string KorShader_FragmentSource(const KorPipelineKey& key);
