/*
 * Keeps the line's points in one vector that is sized first and then filled by index, with both
 * accessors going through the same bounds check.
 */
#include "platform/LineRenderer.h"

#include <stdexcept>
#include <string>

namespace chipfall {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        throw std::invalid_argument("LineRenderer: the position count must be 0 or more, not " +
                                    std::to_string(count));
    }
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index);
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= GetPositionCount()) {
        throw std::out_of_range("LineRenderer: position " + std::to_string(index) + " of a line with " +
                                std::to_string(GetPositionCount()) +
                                " positions; call SetPositionCount first");
    }
}

void LineRenderer::ResetFrom(const Behaviour& source) {
    // The buffer is moved aside before the base class copies from the source. If that leaves no
    // positions, the old buffer returns emptied but with its capacity, so growing the line again
    // up to that size allocates nothing.
    std::vector<Vector3> kept = std::move(positions_);
    BehaviourOf::ResetFrom(source);
    if (positions_.empty()) {
        kept.clear();
        positions_.swap(kept);
    }
}

}  // namespace chipfall
