// SetSortingLayer: puts one renderer of its object (the mesh renderer, the particle system's or
// the trail) on a configured sorting layer and order. Applied when the object is first enabled;
// the plain chip's flight changes the layer name and calls Refresh to bring its parts to the front.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"

namespace chipfall {

enum class SortingLayerType : int32_t { Mesh = 0, Particle = 1, Trail = 2 };

class SetSortingLayer : public BehaviourOf<SetSortingLayer> {
public:
    SortingLayerType type = SortingLayerType::Mesh;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Refresh();

protected:
    void Start() override { Refresh(); }
};

}  // namespace chipfall
