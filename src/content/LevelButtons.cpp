#include "content/LevelButtons.h"

#include <algorithm>
#include <stdexcept>

#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "platform/UIImage.h"
#include "platform/UIScrollView.h"
#include "screens/LevelButton.h"
#include "screens/LevelButtonLocker.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {
constexpr int columns = 5;
constexpr float columnWidth = 200;
constexpr float rowHeight = 230;
constexpr float discSide = 176;
// Above the first row and below the last, so the discs' shadows are not cut off.
constexpr float padding = 30;

// Rows of five from the top, each row centred.
Vector2 PlaceOf(int index, int count) {
    const int row = index / columns;
    const int column = index % columns;
    const int inRow = std::min(columns, count - row * columns);
    return {(float(column) - float(inRow - 1) / 2) * columnWidth, -padding - rowHeight * (float(row) + 0.5f)};
}

void AddLevel(SceneObject& holder, const LevelProfile& level, Vector2 position) {
    SceneObject& button = AddBox(holder, "Level", {{0.5f, 1}, {discSide, discSide}, position});
    button.SetActive(false);
    UIButton& control = button.AddBehaviour<UIButton>();
    // The locked disc is grey already; the button's own greying would darken it to mud.
    control.disabledTint = Color::White();
    SceneObject& disc = AddPicture(button, "Disc", levelSprite, {{0.5f, 0.5f}, {discSide, discSide}}).Object();
    SceneObject& lockedDisc =
        AddPicture(button, "LockedDisc", lockedLevelSprite, {{0.5f, 0.5f}, {discSide, discSide}}).Object();
    SceneObject& number = AddLabel(button, "Number", "", {{0.5f, 0.5f}, {discSide, discSide}, {0, 6}},
                                   TextStyle(76, palette::light).Shadowed())
                              .Object();
    SceneObject& lock = AddPicture(button, "Lock", lockSprite, {{0.5f, 0.5f}, {96, 96}, {0, 4}}).Object();

    button.AddBehaviour<LevelButton>().profile = level;
    LevelButtonLocker& locker = button.AddBehaviour<LevelButtonLocker>();
    locker.unlockedElements = {&disc, &number};
    locker.lockedElements = {&lockedDisc, &lock};
    button.SetActive(true);
}
}  // namespace

void AddLevelButtons(GameScene& game, const std::vector<LevelProfile>& levels) {
    SceneObject* map = game.ui ? game.ui->Object().FindChild("LevelList") : nullptr;
    SceneObject* grid = map ? FindLevelGrid(*map) : nullptr;
    if (!grid) throw std::logic_error("AddLevelButtons: the game scene has no \"LevelList\" panel with a list");
    Scene& scene = map->GetScene();
    // Built live and only then moved under the hidden map: each button registers its level as it is
    // created, and next level and restart look levels up before the map has ever been shown.
    SceneObject& holder = scene.CreateObject("Levels");
    holder.AddBehaviour<RectTransform>().Stretch();
    scene.CreateObject("Start", &holder);
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) AddLevel(holder, levels[static_cast<size_t>(i)], PlaceOf(i, count));
    // A UI box takes its place from its rect alone, not from where it stood in the world.
    holder.SetParent(grid, false);
    // The list scrolls over as many rows as there are.
    const int rows = (count + columns - 1) / columns;
    grid->GetBehaviour<RectTransform>()->sizeDelta.y = 2 * padding + rowHeight * float(rows);
    if (auto* scroll = grid->GetParent()->GetBehaviour<UIScrollView>(); scroll && count > 0) scroll->SetEnabled(true);
}

}  // namespace chipfall
