// Queries on the running game's sandbox values. Until the sandbox options are read
// from the settings and saves, every game is one without sandbox choices: the
// original terrain, a level border and the normal relief.
#include "seafloor/sandbox/kor_sandbox.h"

int KorSandbox_TerrainEdge(void) { return 0; }

int KorSandbox_TerrainRelief(void) { return 2; }

int KorSandbox_TerrainModel(int* pModel, int* pRelief, uint32_t* pSeed) {
  (void)pModel;
  (void)pRelief;
  (void)pSeed;
  return 0;
}
