/*
 * Keeps the layer order as a plain list and answers a lookup with a position in it, falling back
 * to the position of "Default" noted when the list was set.
 */
#include "platform/SortingLayers.h"

#include <algorithm>
#include <stdexcept>

namespace chipfall {

SortingLayers::SortingLayers() {
    Define({"Background", "Default", "Slots", "Chips", "Effects", "Foreground", "UI"});
}

void SortingLayers::Define(std::vector<std::string> namesInDrawOrder) {
    auto found = std::find(namesInDrawOrder.begin(), namesInDrawOrder.end(), defaultLayer);
    if (found == namesInDrawOrder.end()) {
        throw std::invalid_argument(
            "SortingLayers: the list must name \"Default\", where renderers of unknown layers draw");
    }
    for (auto name = namesInDrawOrder.begin(); name != namesInDrawOrder.end(); ++name) {
        if (std::find(namesInDrawOrder.begin(), name, *name) != name) {
            throw std::invalid_argument("SortingLayers: the layer \"" + *name + "\" is named twice");
        }
    }
    // Computed before the move, while `found` still points into the parameter's own list. Both
    // checks have passed by now, so a throw above leaves names, index and revision untouched.
    defaultIndex_ = static_cast<int>(found - namesInDrawOrder.begin());
    names_ = std::move(namesInDrawOrder);
    ++revision_;
}

int SortingLayers::IndexOf(std::string_view name) const {
    // A handful of names: a linear scan beats hashing the name every frame.
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return defaultIndex_;
}

}  // namespace chipfall
