// The goal column of the level screen's plate and the captioned values the plate is made of.
#include <string>
#include <string_view>

#include "board/FieldAssistant.h"
#include "boosters/ModeMask.h"
#include "content/FieldHudParts.h"
#include "content/PageWidgets.h"
#include "content/UISprites.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIGridLayout.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "screens/BlockCounter.h"
#include "screens/ColorTargetBar.h"
#include "screens/JellyCounter.h"
#include "screens/SugarCounter.h"
#include "screens/TargetScoreCounter.h"

namespace chipfall {

namespace {
constexpr float captionTop = 22;
constexpr float captionHeight = 50;
constexpr float pictureSide = 84;
constexpr Vector2 colourItem{92, 80};
constexpr float colourChipSide = 46;

TextStyle CaptionStyle() {
    return TextStyle(32, palette::caption);
}

// The room under the caption, for one goal's readout, shown only on levels of that goal.
SceneObject& AddGoal(SceneObject& column, const std::string& name, FieldTarget goal) {
    SceneObject& mask = AddStretched(column, name + "Mask");
    mask.AddBehaviour<ModeMask>().visibleMask = {goal};
    return AddStretched(mask, name, 0, 0, 0, captionTop + captionHeight);
}

// A picture and the count beside it, side by side in the middle of the room.
template <class Readout>
void AddPictured(SceneObject& column, const std::string& name, FieldTarget goal, const std::string& sprite) {
    SceneObject& room = AddGoal(column, name, goal);
    AddPicture(room, "Picture", sprite, {{0.5f, 0.5f}, {pictureSide, pictureSide}, {-62, 0}});
    AddLabel(room, "Count", "", {{0.5f, 0.5f}, {150, 80}, {48, 0}}, TextStyle(62, palette::light).Shadowed())
        .Object()
        .AddBehaviour<Readout>();
}

// One item per chip colour, in the order of the colour ids, each the chip and its count; only the
// colours still to collect show, closed up in rows of three.
void AddColourTargets(SceneObject& column) {
    SceneObject& room = AddGoal(column, "Colours", FieldTarget::Color);
    SceneObject& bar = AddStretched(room, "Items");
    UIGridLayout& grid = bar.AddBehaviour<UIGridLayout>();
    grid.cell = {colourItem.x + 4, colourItem.y};
    grid.columns = 3;
    ColorTargetBar& targets = bar.AddBehaviour<ColorTargetBar>();
    // The bar's own mask, which it reads to stay idle on other goals.
    bar.AddBehaviour<ModeMask>().visibleMask = {FieldTarget::Color};
    for (int colour = 0; colour < ColorTargetBar::colours; ++colour) {
        const std::string name = FieldAssistant::chipTypes[static_cast<size_t>(colour)];
        SceneObject& item = AddBox(bar, name, {{0.5f, 0.5f}, colourItem});
        AddPicture(item, "Chip", ChipGoalSprite(name),
                   {{0, 0.5f}, {colourChipSide, colourChipSide}, {2, 0}, {0, 0.5f}});
        UIText& count =
            AddLabel(item, "Count", "", {{1, 0.5f}, {colourItem.x - colourChipSide - 4, 60}, {0, 0}, {1, 0.5f}},
                     TextStyle(33, palette::light).Shadowed());
        count.alignment = UIText::Alignment::Left;
        targets.items[static_cast<size_t>(colour)] = &item;
        targets.counters[static_cast<size_t>(colour)] = &count;
    }
}
}  // namespace

UIText& AddCaption(SceneObject& column, const std::string& name, std::string_view caption) {
    UIText& title = AddLabel(column, name, caption, {}, CaptionStyle());
    RectOf(title.Object()).Stretch(0, 0, 0, captionTop);
    title.verticalAlignment = UIText::VerticalAlignment::Top;
    return title;
}

SceneObject& AddCaptioned(SceneObject& column, const std::string& name, const char* caption) {
    AddCaption(column, name + "Caption", caption);
    UIText& value = AddLabel(column, name, "", {}, TextStyle(64, palette::light).Shadowed());
    RectOf(value.Object()).Stretch(0, 0, 0, captionTop + captionHeight);
    return value.Object();
}

void AddGoalColumn(SceneObject& column) {
    AddCaptioned(column, "Goal", "GOAL");
    AddPictured<TargetScoreCounter>(column, "TargetScore", FieldTarget::Score, starSprite);
    AddPictured<JellyCounter>(column, "Jelly", FieldTarget::Jelly, jellyGoalSprite);
    AddPictured<BlockCounter>(column, "Blocks", FieldTarget::Block, blockGoalSprite);
    AddPictured<SugarCounter>(column, "Sugar", FieldTarget::SugarDrop, sugarGoalSprite);
    AddColourTargets(column);
}

}  // namespace chipfall
