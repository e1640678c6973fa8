/*
 * Counts the active children first, because the number of rows and the length of the last one
 * depend on it, then walks them again to place each.
 */
#include "platform/UIGridLayout.h"

#include <algorithm>

#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace chipfall {

void UIGridLayout::Arrange() {
    SceneObject& grid = Object();
    int shown = 0;
    for (size_t i = 0; i < grid.GetChildCount(); ++i) shown += grid.GetChild(i).IsActiveSelf();
    // Also keeps perRow at least 1 for the divisions below.
    if (shown == 0) return;
    const int perRow = columns > 0 ? std::min(columns, shown) : shown;
    const int rows = (shown + perRow - 1) / perRow;
    int placed = 0;
    for (size_t i = 0; i < grid.GetChildCount(); ++i) {
        SceneObject& child = grid.GetChild(i);
        if (!child.IsActiveSelf()) continue;
        const int row = placed / perRow;
        // The last row may be short: 5 shown at 3 per row leaves 2, centred at -0.5 and +0.5
        // cells.
        const int inRow = std::min(perRow, shown - row * perRow);
        const int column = placed % perRow;
        // Counted before the rect check, so an active child without a RectTransform still takes up
        // a cell.
        ++placed;
        RectTransform* rect = child.GetBehaviour<RectTransform>();
        if (!rect) continue;
        const Vector2 position{(static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * cell.x,
                               (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * cell.y};
        rect->SetAnchors({0.5f, 0.5f});
        if (!(rect->anchoredPosition == position)) rect->anchoredPosition = position;
    }
}

}  // namespace chipfall
