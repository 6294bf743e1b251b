// The type tables' files, in the order the first byte of a tables input picks them.
#pragma once

#include <cstddef>

inline const char* const kFuzzTableFiles[] = {
    "effects.inf",       "personel_type.inf", "disasters.inf", "research_type.inf",
    "resource_type.txt", "treasure_type.inf", "weapons.inf",   "characters.inf",
};
inline constexpr size_t kFuzzTableCount = sizeof kFuzzTableFiles / sizeof kFuzzTableFiles[0];
