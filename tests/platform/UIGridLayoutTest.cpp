// The grid layout: its active children in centred rows of at most `columns`, the rows stacked
// about the middle, hidden children taking no room, and the grid closing up in the frame a child
// is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIGridLayout.h"

namespace chipfall {
namespace {

struct Grid {
    explicit Grid(HeadlessEngine& engine, int columns) {
        SceneObject& object = engine.GetScene().CreateObject("Grid");
        object.SetActive(false);
        object.AddBehaviour<RectTransform>();
        for (int i = 0; i < 5; ++i) {
            SceneObject& child = engine.GetScene().CreateObject("Item" + std::to_string(i), &object);
            child.AddBehaviour<RectTransform>().SetAnchors({0, 0});
            items.push_back(&child);
        }
        layout = &object.AddBehaviour<UIGridLayout>();
        layout->cell = {100, 80};
        layout->columns = columns;
        root = &object;
    }
    Vector2 At(int i) const {
        return items[static_cast<size_t>(i)]->GetBehaviour<RectTransform>()->anchoredPosition;
    }

    SceneObject* root = nullptr;
    UIGridLayout* layout = nullptr;
    std::vector<SceneObject*> items;
};

TEST(UIGridLayout, CentresRowsOfItsShownChildrenAndClosesUpWhenOneIsHidden) {
    HeadlessEngine engine;
    Grid grid(engine, 3);
    grid.items[1]->SetActive(false);
    grid.root->SetActive(true);
    // Four shown: a row of three over a row of one, each centred.
    const struct {
        int item;
        Vector2 at;
    } placed[] = {{0, {-100, 40}}, {2, {0, 40}}, {3, {100, 40}}, {4, {0, -40}}};
    for (const auto& p : placed) {
        EXPECT_EQ(grid.At(p.item), p.at) << "item " << p.item;
        EXPECT_EQ(grid.items[static_cast<size_t>(p.item)]->GetBehaviour<RectTransform>()->anchorMin,
                  Vector2(0.5f, 0.5f));
    }

    grid.items[3]->SetActive(false);
    grid.items[4]->SetActive(false);
    engine.StepFrame();
    EXPECT_EQ(grid.At(0), Vector2(-50, 0)) << "two left: one row, centred";
    EXPECT_EQ(grid.At(2), Vector2(50, 0));
}

TEST(UIGridLayout, WithoutAColumnCountLaysEveryShownChildInOneRow) {
    HeadlessEngine engine;
    Grid grid(engine, 0);
    grid.root->SetActive(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.At(i), Vector2(-200.0f + 100.0f * float(i), 0)) << "item " << i;
}

}  // namespace
}  // namespace chipfall
