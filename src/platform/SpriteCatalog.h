// SpriteCatalog: every sprite name the content may show, with its size in world units. Owned by
// the Engine; content defines sprites at start-up, the draw list sizes sprite items from it and
// a backend bakes a picture for each name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace chipfall {

struct SpriteInfo {
    float width = 1;   // world units
    float height = 1;  // world units
};

class SpriteCatalog {
public:
    // Defining a name again replaces its size. Sizes must be 0 or more (std::invalid_argument).
    void Define(std::string name, SpriteInfo info);

    // nullptr when no such sprite. The pointer stays valid while the catalog lives.
    const SpriteInfo* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Sorted, so that whatever walks them (a backend baking pictures) does so in a fixed order.
    std::vector<std::string> Names() const;
    size_t Size() const { return sprites_.size(); }
    // Changes with every Define, so that cached lookups can tell they are stale.
    uint64_t GetRevision() const { return revision_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>> sprites_;
    uint64_t revision_ = 0;
};

}  // namespace chipfall
