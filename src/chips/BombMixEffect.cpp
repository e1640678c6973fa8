#include "chips/BombMixEffect.h"

namespace chipfall {

void BombMixEffect::Initialize() {
    data.try_emplace(BombPair("CrossBomb", "CrossBomb"), "CrossCrossMixEffect");
    data.try_emplace(BombPair("SimpleBomb", "SimpleBomb"), "SimpleSimpleMixEffect");
    data.try_emplace(BombPair("ColorBomb", "ColorBomb"), "ColorColorMixEffect");
    data.try_emplace(BombPair("CrossBomb", "SimpleBomb"), "SimpleCrossMixEffect");
    data.try_emplace(BombPair("CrossBomb", "ColorBomb"), "CrossColorMixEffect");
    data.try_emplace(BombPair("SimpleBomb", "ColorBomb"), "SimpleColorMixEffect");
}

bool BombMixEffect::ContainsPair(std::string_view pa, std::string_view pb) {
    return ContainsPair(BombPair(std::string(pa), std::string(pb)));
}

bool BombMixEffect::ContainsPair(const BombPair& pair) {
    return data.contains(pair);
}

void BombMixEffect::Mix(const BombPair& /*pair*/, SlotForChip& /*slot*/) {
    // No combination effect has a template yet, so no pair creates anything here.
}

void BombMixEffect::Mix(std::string_view pa, std::string_view pb, SlotForChip& slot) {
    Mix(BombPair(std::string(pa), std::string(pb)), slot);
}

}  // namespace chipfall
