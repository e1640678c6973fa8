#include "content/Pages.h"

#include "content/GameScene.h"
#include "content/PanelBuilders.h"
#include "content/PanelClips.h"
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/CanvasFit.h"
#include "screens/GamePauseObject.h"

namespace chipfall {

namespace {
// The board plays behind this panel only: hiding it for any other page stands the game still. It
// holds nothing, so that the readouts (FieldHud) can stay in view over a paused board.
void BuildFieldPanel(SceneObject& panel, GameScene& /*game*/) {
    panel.AddBehaviour<GamePauseObject>();
}

struct PanelEntry {
    const char* name;
    // Null: the panel switches at once.
    ClipPtr (*show)();
    ClipPtr (*hide)();
    void (*build)(SceneObject& panel, GameScene& game);
};

const PanelEntry panels[] = {
    {"Field", nullptr, nullptr, BuildFieldPanel},
    {"FieldHud", PanelFadeInClip, PanelFadeOutClip, BuildFieldHud},
    {"LevelList", PanelFadeInClip, PanelFadeOutClip, BuildLevelListPanel},
    {"LevelSelectedPopup", PanelPopInClip, PanelPopOutClip, BuildLevelSelectedPopup},
    {"NoMoreMoves", PanelSlideInClip, PanelSlideOutClip, BuildNoMoreMovesPanel},
    {"NoMoreTime", PanelSlideInClip, PanelSlideOutClip, BuildNoMoreTimePanel},
    {"YouWin", PanelPopInClip, PanelPopOutClip, BuildYouWinPanel},
    {"LastYouWin", PanelPopInClip, PanelPopOutClip, BuildLastYouWinPanel},
    {"YouLose", PanelPopInClip, PanelPopOutClip, BuildYouLosePanel},
    {"Pause", PanelPopInClip, PanelPopOutClip, BuildPausePanel},
    {"FieldBoosters", PanelFadeInClip, PanelFadeOutClip, BuildBoosterBar},
    {"BoosterCut", PanelFadeInClip, PanelFadeOutClip, BuildBoosterCutPage},
    {"BoosterFinger", PanelFadeInClip, PanelFadeOutClip, BuildBoosterFingerPage},
    {"BoosterSwitch", PanelFadeInClip, PanelFadeOutClip, BuildBoosterSwitchPage},
};
}  // namespace

std::vector<UIServer::Page> PageTable() {
    return {
        {"Field", {"Field", "FieldHud", "FieldBoosters"}},
        {"LevelList", {"LevelList"}},
        // Over the map when it comes from there, alone otherwise (over the paused board for a
        // restart). The board's readouts go while it is up: they start again from the new level's
        // score when its start button shows them, rather than counting on from the last attempt's.
        {"LevelSelectedPopup", {"?LevelList", "LevelSelectedPopup"}},
        // The board's readouts stay in view behind the offers and the pause page.
        {"NoMoreMoves", {"NoMoreMoves", "FieldHud"}},
        {"NoMoreTime", {"NoMoreTime", "FieldHud"}},
        {"YouWin", {"YouWin"}},
        {"LastYouWin", {"LastYouWin"}},
        {"YouLose", {"YouLose"}},
        {"Pause", {"Pause", "FieldHud"}},
        // A booster that waits for the player keeps the board playing (the "Field" panel) and
        // takes the booster bar's place.
        {"BoosterCut", {"Field", "FieldHud", "BoosterCut"}},
        {"BoosterFinger", {"Field", "FieldHud", "BoosterFinger"}},
        {"BoosterSwitch", {"Field", "FieldHud", "BoosterSwitch"}},
    };
}

void AddPages(Scene& scene, GameScene& game) {
    SceneObject& root = scene.CreateObject("UI");
    UIServer& server = root.AddBehaviour<UIServer>();
    root.AddBehaviour<CanvasFit>();
    server.pages = PageTable();
    server.defaultPage = firstPage;
    for (const PanelEntry& entry : panels) {
        SceneObject& panel = scene.CreateObject(entry.name, &root);
        // Switched off before anything is added, so that nothing on it comes alive (a pause marker
        // would set the time scale) until a page shows it.
        panel.SetActive(false);
        Animation& animation = panel.AddBehaviour<Animation>();
        CPanel& clips = panel.AddBehaviour<CPanel>();
        if (entry.show) {
            const ClipPtr show = entry.show();
            const ClipPtr hide = entry.hide();
            animation.clips = {show, hide};
            clips.show = show->name;
            clips.hide = hide->name;
        }
        entry.build(panel, game);
    }
    game.ui = &server;
}

}  // namespace chipfall
