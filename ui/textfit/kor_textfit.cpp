// The rooms of the fitted information fields, and the shrink that makes a text fit.
#include "ui/textfit/kor_textfit.h"

#include <cstring>

#include "app/fonts/d3d_font.h"

namespace {

struct KorTextRoom {
    const char* szField;
    int bPrefix;   // 1: the button name begins with the field name; 0: equals it
    float fWidth;  // screen fraction; 0 the button's width, -w: w x the button's width
    float fHeight; // screen fraction
};

const KorTextRoom s_rooms[] = {
    {"character_desc", 0, 0.42f, 0.127f}, {"character_title", 0, 0.17f, 0.034f},
    {"player", 0, 0.17f, 0.034f},         {"ls_item_", 1, 0.0f, 0.0268f},
    {"sandbox_desc", 0, 0.5f, 0.05f},     {"mission_desc", 0, 0.5f, 0.085f},
    {"ID_sandbox", 1, -0.9f, 0.034f},     {"ID_mission", 1, 0.0f, 0.0268f},
};
const KorTextRoom s_bonusRoom = {"character_", 1, 0.18f, 0.036f};

#define KOR_FIT_LINE 256  // one measured line, at most 255 characters

const KorTextRoom* KorTextFit_Room(const char* name) {
    for (const KorTextRoom& room : s_rooms) {
        size_t len = std::strlen(room.szField);
        if (room.bPrefix ? std::strncmp(name, room.szField, len) == 0 : std::strcmp(name, room.szField) == 0)
            return &room;
    }
    if (std::strncmp(name, s_bonusRoom.szField, std::strlen(s_bonusRoom.szField)) == 0 &&
        std::strstr(name, "_bonus_"))
        return &s_bonusRoom;
    return nullptr;
}

}  // namespace

float KorTextFit_Factor(const char* buttonName, float buttonWidth, const CD3DFont* font, const char* text,
                        int screenWidth, int screenHeight) {
    if (!buttonName) return 1.0f;
    const KorTextRoom* room = KorTextFit_Room(buttonName);
    if (!room || !font || !text || !*text || screenWidth <= 0 || screenHeight <= 0) return 1.0f;

    char line[KOR_FIT_LINE];
    float widest = 0.0f;
    int lines = 0;
    const char* p = text;
    for (;;) {
        const char* end = std::strchr(p, '\n');
        size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (len > KOR_FIT_LINE - 1) len = KOR_FIT_LINE - 1;
        std::memcpy(line, p, len);
        line[len] = '\0';
        float width = KorFont_Width(font, line);
        if (width > widest) widest = width;
        if (!end) {
            if (*p) ++lines;  // a last line without its '\n'; an empty end does not count
            break;
        }
        ++lines;
        p = end + 1;
    }
    float height = static_cast<float>(lines) * KorFont_Height(font);

    float roomWidth = room->fWidth;
    if (roomWidth == 0.0f) roomWidth = buttonWidth;
    else if (roomWidth < 0.0f) roomWidth = -roomWidth * buttonWidth;
    float roomW = roomWidth * static_cast<float>(screenWidth);
    float roomH = room->fHeight * static_cast<float>(screenHeight);

    float factor = (roomW > 0.0f && widest > roomW) ? widest / roomW : 1.0f;
    if (height / factor > roomH) return height / roomH;
    return factor;
}
