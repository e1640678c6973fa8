/*
 * Stores sprite sizes by name in a hash map and counts each definition.
 */
#include "platform/SpriteCatalog.h"

#include <algorithm>
#include <stdexcept>

namespace chipfall {

void SpriteCatalog::Define(std::string name, SpriteInfo info) {
    // Negated comparisons, so that NaN is refused too.
    if (!(info.width >= 0) || !(info.height >= 0)) {
        throw std::invalid_argument("SpriteCatalog: the sprite \"" + name +
                                    "\" needs a width and a height of 0 or more");
    }
    // A repeated name assigns into its existing entry, so pointers from Find stay valid and see
    // the new size.
    sprites_.insert_or_assign(std::move(name), info);
    ++revision_;
}

const SpriteInfo* SpriteCatalog::Find(std::string_view name) const {
    auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}

std::vector<std::string> SpriteCatalog::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, info] : sprites_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace chipfall
