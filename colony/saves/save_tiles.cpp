// The tile keys of a saved game: one line per field with the values of every tile,
// and the same fields of one upper-layer tile without keys.
#include <cstddef>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/saves/save_file.h"
#include "colony/saves/save_local.h"
#include "seafloor/map/map_tile.h"

namespace {

enum Kind {
    K_INT,       // "%d"
    K_LONG,      // "%ld"
    K_ULONG,     // "%ld", read as unsigned
    K_FLOAT,     // float in the key's format
    K_INTFLOAT,  // int written as a float, read back rounded
    K_DEPOSITS,  // one "%.3f " per goods type
    K_TREASURE,  // a text of at most 31 characters
};

struct TileKey {
    const char* pszKey;
    Kind kind;
    size_t offset;
    const char* pszFormat;
    bool bUpper;     // among the values of an upper-layer tile
    bool bNoNegative;  // a negative value read becomes 0
};

#define F(field) offsetof(MapTile, field)

const TileKey kKeys[] = {
    {"[MAP_OBJEKT]", K_INT, F(bOrigin), "%d ", true, false},
    {"[MAP_ID]", K_LONG, F(lBuildingId), "%ld ", true, false},
    {"[MAP_ID_POSTAVLJENIH]", K_LONG, F(lPlacementId), "%ld ", true, false},
    {"[MAP_TIP_POLJA]", K_INT, F(nHeight), "%d ", false, false},
    {"[MAP_KOLICINA_RESURSA]", K_DEPOSITS, F(pfDeposits), "%.3f ", false, false},
    {"[MAP_TREASURE]", K_TREASURE, F(szTreasure), "%s ", false, false},
    {"[MAP_TREASURE_VISIBLE]", K_INT, F(bTreasureVisible), "%d ", false, false},
    {"[MAP_DOCKING]", K_INT, F(bDockTaken), "%d ", true, false},
    {"[MAP_POLJE_NAKOSENO]", K_INT, F(bSloped), "%d ", false, false},
    {"[MAP_VRIJEME_POSTAVLJANJA]", K_FLOAT, F(fPlacedDay), "%f ", true, false},
    {"[MAP_FAZA_IZGRADNJE]", K_INT, F(nBuildPhase), "%d ", true, false},
    {"[MAP_SPOJENO_S]", K_LONG, F(lGroupPower), "%ld ", true, false},
    {"[MAP_SPOJENO_V]", K_LONG, F(lGroupWater), "%ld ", true, false},
    {"[MAP_SPOJENO_K]", K_LONG, F(lGroupOxygen), "%ld ", true, false},
    {"[MAP_SPOJENO_LJ]", K_LONG, F(lGroupPeople), "%ld ", true, false},
    {"[MAP_ID_GRUPE]", K_LONG, F(lGroupId), "%ld ", true, false},
    {"[MAP_KUT_ANTENA]", K_FLOAT, F(fAntennaAngle), "%.3f ", true, false},
    {"[MAP_FAZA_ANIMACIJE]", K_FLOAT, F(fAnimPhase), "%.3f ", true, false},
    {"[MAP_FAZA_REKLAME]", K_INT, F(nSignFrame), "%d ", true, true},
    {"[MAP_VRIJEME_REKLAME]", K_INTFLOAT, F(tSignFrame), "%f  ", true, false},
    {"[MAP_FAZA_REKLAME_S]", K_INT, F(nSign2Frame), "%d ", true, true},
    {"[MAP_VRIJEME_REKLAME_S]", K_INTFLOAT, F(tSign2Frame), "%f ", true, false},
    {"[MAP_VRIJEME_TEXTURE_NIGHT]", K_INTFLOAT, F(tNightFrame), "%f ", true, false},
    {"[MAP_TRENUNTNA_TEXTURA_NIGHT]", K_INT, F(nNightFrame), "%d ", true, true},
    {"[MAP_ROTIRAN]", K_INT, F(nRotation), "%d ", true, false},
    {"[MAP_VRIJEME_POMAKA]", K_INTFLOAT, F(tAnimStep), "%f ", true, false},
    {"[MAP_D]", K_FLOAT, F(fCameraDistance), "%.2f ", true, false},
    {"[MAP_VIDLJIV]", K_INT, F(bVisible), "%d ", false, false},
    {"[MAP_WORKING]", K_INT, F(bWorking), "%d ", true, false},
    {"[MAP_WORKING_ENABLED]", K_INT, F(bWorkingEnabled), "%d ", true, false},
    {"[MAP_INDEX_INFO]", K_INT, F(nInfoText), "%d ", true, true},
    {"[MAP_INDEX_SVJETLA]", K_ULONG, F(lLightIndex), "%ld ", true, false},
};

#undef F

const int kKeyCount = (int)(sizeof kKeys / sizeof kKeys[0]);
const int kPlacedDay = 9;
const int kBuildPhase = 10;
const int kRotation = 24;

template <class T>
T* Field(MapTile* t, const TileKey& k) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(t) + k.offset);
}
template <class T>
const T* Field(const MapTile* t, const TileKey& k) {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(t) + k.offset);
}

// Writes the value of key k of a tile by the key's format, taken apart as format.
void WriteValue(SvOut* o, const TileKey& k, const SvFormat& format, const MapTile* t) {
    switch (k.kind) {
        case K_INT:
        case K_INTFLOAT:
            SvOut_Value(o, format, *Field<int>(t, k));
            return;
        case K_LONG:
        case K_ULONG:
            SvOut_Value(o, format, *Field<int32_t>(t, k));
            return;
        case K_FLOAT:
            SvOut_Value(o, format, *Field<float>(t, k));
            return;
        case K_DEPOSITS:
            for (int i = 0; i < g_Colony.nGoods; ++i)
                SvOut_Value(o, format, t->pfDeposits ? (double)t->pfDeposits[i] : 0.0);
            return;
        case K_TREASURE:
            SvOut_Text(o, t->szTreasure);
            SvOut_Bytes(o, format.pszTail, format.nTail);
            return;
    }
}

// Reads one value of a plain key into the tile; the reader's result.
int ReadValue(FILE* f, const TileKey& k, MapTile* t) {
    int r = SV_STOP;
    switch (k.kind) {
        case K_INT:
            r = Sv_Int(f, Field<int32_t>(t, k));
            break;
        case K_LONG:
            r = Sv_Int(f, Field<int32_t>(t, k));
            break;
        case K_ULONG:
            r = Sv_U32(f, Field<int32_t>(t, k));
            break;
        case K_FLOAT:
            r = Sv_Float(f, Field<float>(t, k));
            break;
        case K_INTFLOAT:
            r = Sv_IntAsFloat(f, Field<int>(t, k));
            break;
        default:
            return SV_STOP;
    }
    if (r == SV_READ && k.bNoNegative && *Field<int>(t, k) < 0) *Field<int>(t, k) = 0;
    return r;
}

// The deposits of one tile: one value per goods type, kept only where the tile has
// its array (a spoilt value leaves that deposit). Whether the key's values go on.
bool ReadDeposits(FILE* f, MapTile* t) {
    for (int i = 0; i < g_Colony.nGoods; ++i) {
        float v;
        int r = Sv_Float(f, &v);
        if (r == SV_STOP) return false;
        if (r == SV_READ && t && t->pfDeposits) t->pfDeposits[i] = v;
    }
    return true;
}

// What a loaded value may not be, so that a damaged save never reaches past the
// construction models or the footprint rules.
void Settle(int key, MapTile* t) {
    if (key == kBuildPhase) {
        if (t->nBuildPhase < -1) t->nBuildPhase = -1;
        if (t->nBuildPhase > 3) t->nBuildPhase = 3;
    } else if (key == kRotation) {
        t->nRotation &= 3;
    }
}

}  // namespace

void SaveTiles_WriteAll(SvOut* o) {
    const int n = g_nMapSize;
    for (const TileKey& k : kKeys) {
        SvOut_Text(o, "\n");
        SvOut_Text(o, k.pszKey);
        SvOut_Text(o, " ");
        const SvFormat format = SvOut_ParseFormat(k.pszFormat);
        for (int r = 0; g_ppMapRows && r < n; ++r) {
            const MapTile* row = g_ppMapRows[r];
            for (int c = 0; row && c < n; ++c) WriteValue(o, k, format, &row[c]);
        }
    }
    SvOut_Text(o, "\n");
}

int SaveTiles_Key(const char* token) {
    for (int i = 0; i < kKeyCount; ++i)
        if (strcmp(kKeys[i].pszKey, token) == 0) return i;
    return -1;
}

void SaveTiles_Read(FILE* f, int key, int kind, float savedDay) {
    if (key < 0 || key >= kKeyCount) return;
    const TileKey& k = kKeys[key];
    const int n = g_nMapSize;
    if (k.kind == K_TREASURE) {
        SaveTreasure_Read(f, g_ppMapRows, n);
        return;
    }
    MapTile scratch{};  // takes the values of a row that is missing
    for (int r = 0; r < n; ++r) {
        MapTile* row = g_ppMapRows ? g_ppMapRows[r] : nullptr;
        for (int c = 0; c < n; ++c) {
            MapTile* t = row ? &row[c] : &scratch;
            if (k.kind == K_DEPOSITS) {
                if (!ReadDeposits(f, row ? t : nullptr)) return;
                continue;
            }
            int result = ReadValue(f, k, t);
            if (result == SV_STOP) return;
            if (result != SV_READ || !row) continue;
            Settle(key, t);
            if (k.offset == offsetof(MapTile, lBuildingId)) t->nBuilding = FindBuildingById(t->lBuildingId);
            // A mission's buildings keep their age relative to its own start date.
            if (key == kPlacedDay && kind == KOR_SAVE_KIND_MISSION && t->fPlacedDay > 0.0f)
                t->fPlacedDay = g_fToday - (savedDay - t->fPlacedDay);
        }
    }
}

int SaveFile_WriteTileFields(FILE* f, const MapTile* tile) {
    if (!f || !tile) return 0;
    SvOut o;
    SvOut_Begin(&o, f);
    for (const TileKey& k : kKeys)
        if (k.bUpper) WriteValue(&o, k, SvOut_ParseFormat(k.pszFormat), tile);
    return SvOut_Flush(&o) ? 1 : -1;
}

int SaveFile_ReadTileFields(FILE* f, MapTile* tile) {
    if (!f || !tile) return 0;
    for (int i = 0; i < kKeyCount; ++i) {
        const TileKey& k = kKeys[i];
        if (!k.bUpper) continue;
        if (ReadValue(f, k, tile) != SV_READ) return 0;
        Settle(i, tile);
    }
    return 1;
}
