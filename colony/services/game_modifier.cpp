// A modifier applied once from a script answer, a research or a skill.
#include "colony/modifiers/modifiers.h"
#include "colony/services/game_services.h"

int Game_ApplyModifier(const Modifier* m) {
    if (!m)
        return 0;
    // The modifier rules read nothing of the application object.
    App_ApplyModifier(nullptr, m, 1.0f);
    return 1;
}
