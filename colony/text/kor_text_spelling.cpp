// KorText_FixSpelling: whole-phrase corrections of known misspellings in the shipped
// texts, applied where the corrected text still fits its buffer.
#include "colony/text/text_data.h"

#include <cstring>

namespace {

// Replaces known wrong phrases inside a text buffer, driven by one constant table of pairs.
// KorText_FixSpelling searches for each pair's phrase, checks that it stands alone and that the
// result fits, then shifts the tail and writes the correction. As the passes follow one another on
// the same buffer, a later pair can match text an earlier one produced. Each replacement raises
// the counter of its pair in s_anHits, which is shared by all calls; the accessors read table and
// counters by the same index.
struct SpellingPair {
    const char* from;
    const char* to;
};

// Applied in this order; each pair runs over the whole text before the next.
const SpellingPair kPairs[] = {
    {"Its so amazing", "It's so amazing"},
    {"Its nice to have an City Hall", "It's nice to have a City Hall"},
    {"Its so peaceful", "It's so peaceful"},
    {"Its nice to have a Police Station", "It's nice to have a Police Station"},
    {"Its nice to see fish", "It's nice to see fish"},
    {"You 're doing", "You're doing"},
    {"Mantees are some cute", "Manatees are so cute"},
    {"I makes me nervous", "It makes me nervous"},
    {"Souvienirs", "Souvenirs"},
    {"Toursim", "Tourism"},
    {"Its easy to see why", "It's easy to see why"},
    {"wierd", "weird"},
    {"stringrays", "stingrays"},
    {"Its a vast wasteland", "It's a vast wasteland"},
    {"its a real shame", "it's a real shame"},
    {"Its a shame that", "It's a shame that"},
    {"Staion", "Station"},
    {"Missle", "Missile"},
    {"disappered", "disappeared"},
    {"atttack", "attack"},
    {"mnay", "many"},
    {"its great that you build", "it's great that you build"},
    {"You're really gotten", "You've really gotten"},
    {"the the ultimate", "the ultimate"},
    {"Its all about fish", "It's all about fish"},
    {"its time to put", "it's time to put"},
    {"Its important to learn", "It's important to learn"},
    {"new Bombers subs", "new Bomber subs"},
    {"Its General Squid", "It's General Squid"},
    {"need a some", "need some"},
    {"Th evil", "The evil"},
    {"gaint", "giant"},
    {"agian", "again"},
    {"Its sending out", "It's sending out"},
    {"Genral", "General"},
    {"The Atlantean have", "The Atlanteans have"},
    {"thier", "their"},
    {"Altaneans", "Atlanteans"},
    {"where you people can", "where your people can"},
    {"world class chef's", "world class chefs"},
    {"while their at it", "while they're at it"},
    {"Protect you city", "Protect your city"},
    {"breath easy", "breathe easy"},
    {"When its full", "When it's full"},
    {"The lawnmower. Take the dog", "the lawnmower. Take the dog"},
    {"going no where", "going nowhere"},
    {"pickup your scalpel", "pick up your scalpel"},
    {"lets go to it", "let's go to it"},
    {"feed the giraffe's", "feed the giraffes"},
    {"loose yourself", "lose yourself"},
    {"Whether you're tourists", "Whether your tourists"},
    {"to spend get", "to get"},
    {"filled will all", "filled with all"},
    {"Its also a fine spot", "It's also a fine spot"},
    {"will not not", "will not"},
    {"are loosing fat", "are losing fat"},
    {"I can breath better", "I can breathe better"},
    {"forget to breath", "forget to breathe"},
    {"then math class", "than math class"},
    {"Whales sign song", "Whales sing song"},
    {"who's passion", "whose passion"},
    {"super-slueth", "super-sleuth"},
    {"togther", "together"},
    {"LowerTerrain", "Lower Terrain"},
    {"MaxPrisoners", "Max Prisoners"},
};

// Taken from the table itself, so adding a pair also resizes s_anHits and moves the loop and
// accessor bounds.
const int kPairCount = static_cast<int>(sizeof kPairs / sizeof kPairs[0]);

// Replacements made by each pair since the program started.
int s_anHits[kPairCount];

// The apostrophe counts as part of a word, so "thier's" is left alone. The terminating zero does
// not, so a phrase at the very end of the text still counts as whole.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
}

}  // namespace

void KorText_FixSpelling(char* text, size_t size) {
    if (!text || size == 0)
        return;
    size_t len = strlen(text);
    for (int i = 0; i < kPairCount; ++i) {
        const size_t fromLen = strlen(kPairs[i].from), toLen = strlen(kPairs[i].to);
        size_t pos = 0;
        while (pos < len) {
            char* hit = strstr(text + pos, kPairs[i].from);
            if (!hit)
                break;
            size_t at = static_cast<size_t>(hit - text);
            // Both neighbours must be outside a word: "then math class" is found in "strengthen
            // math class", but the "g" before it rejects the hit.
            bool whole = (at == 0 || !IsWordChar(text[at - 1])) && !IsWordChar(text[at + fromLen]);
            // Subtracting first cannot wrap, since the hit lies inside the text. With 10 bytes of
            // text, "Staion" to "Station" gives 10 - 6 + 7 = 11, which needs a buffer of at least
            // 12.
            size_t newLen = len - fromLen + toLen;
            if (!whole || newLen > size - 1) {
                // Moves on by one byte only, so a later occurrence is still found after a rejected
                // one.
                pos = at + 1;
                continue;
            }
            // The ranges overlap, hence memmove, and the + 1 carries the zero along. In "the
            // Staion." the hit is at 4, so 11 - 4 - 6 + 1 = 2 bytes move from offset 10 to 11.
            memmove(text + at + toLen, text + at + fromLen, len - at - fromLen + 1);
            memcpy(text + at, kPairs[i].to, toLen);
            len = newLen;
            ++s_anHits[i];
            // Continues behind the correction, so a pair never searches its own output and the
            // unsearched rest shrinks with each replacement.
            pos = at + toLen;
        }
    }
}

int KorText_SpellingCount(void) { return kPairCount; }

const char* KorText_SpellingFrom(int i) { return i >= 0 && i < kPairCount ? kPairs[i].from : nullptr; }

const char* KorText_SpellingTo(int i) { return i >= 0 && i < kPairCount ? kPairs[i].to : nullptr; }

// 0 means a bad index or a pair not applied yet; KorText_SpellingFrom returns null only for the
// former.
int KorText_SpellingHits(int i) { return i >= 0 && i < kPairCount ? s_anHits[i] : 0; }
