// SortingLayers: the ordered list of layer names that decides which renderers draw over which.
// Owned by the Engine; renderers name their layer and the draw list turns the name into an index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

class SortingLayers {
public:
    static constexpr std::string_view defaultLayer = "Default";

    // Starts with "Background", "Default", "Slots", "Chips", "Effects", "Foreground", "UI".
    SortingLayers();

    // Replaces the list, first drawn first. It must name "Default" (where unknown names go) and
    // no name twice; otherwise std::invalid_argument and the old list stays.
    void Define(std::vector<std::string> namesInDrawOrder);

    // The draw index of a layer; an unknown name draws with "Default".
    int IndexOf(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }
    // Changes with every Define, so that cached indices can tell they are stale.
    uint64_t GetRevision() const { return revision_; }

private:
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace chipfall
