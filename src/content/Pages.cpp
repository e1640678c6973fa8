#include "content/Pages.h"

#include "content/GameScene.h"
#include "content/PanelClips.h"
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/GamePauseObject.h"
#include "screens/StarLevelButton.h"

namespace chipfall {

namespace {
// The board plays behind this panel only: hiding it for any other page stands the game still.
void BuildFieldPanel(SceneObject& panel, GameScene& /*game*/) {
    panel.AddBehaviour<GamePauseObject>();
}

// The level buttons are added by AddLevelButtons once the pack is loaded.
void BuildLevelListPanel(SceneObject& /*panel*/, GameScene& /*game*/) {}

void BuildLevelSelectedPopup(SceneObject& panel, GameScene& game) {
    SceneObject& start = panel.GetScene().CreateObject("StartButton", &panel);
    game.levelStart = &start.AddBehaviour<StarLevelButton>();
}

void BuildNoMoreMovesPanel(SceneObject& /*panel*/, GameScene& /*game*/) {}
void BuildNoMoreTimePanel(SceneObject& /*panel*/, GameScene& /*game*/) {}
void BuildYouWinPanel(SceneObject& /*panel*/, GameScene& /*game*/) {}
void BuildLastYouWinPanel(SceneObject& /*panel*/, GameScene& /*game*/) {}
void BuildYouLosePanel(SceneObject& /*panel*/, GameScene& /*game*/) {}
// No pause marker here: the game stands still behind the pause page.
void BuildPausePanel(SceneObject& /*panel*/, GameScene& /*game*/) {}

struct PanelSpec {
    const char* name;
    ClipPtr (*show)();
    ClipPtr (*hide)();
    void (*build)(SceneObject& panel, GameScene& game);
};

const PanelSpec panels[] = {
    {"Field", PanelFadeInClip, PanelFadeOutClip, BuildFieldPanel},
    {"LevelList", PanelFadeInClip, PanelFadeOutClip, BuildLevelListPanel},
    {"LevelSelectedPopup", PanelPopInClip, PanelPopOutClip, BuildLevelSelectedPopup},
    {"NoMoreMoves", PanelSlideInClip, PanelSlideOutClip, BuildNoMoreMovesPanel},
    {"NoMoreTime", PanelSlideInClip, PanelSlideOutClip, BuildNoMoreTimePanel},
    {"YouWin", PanelPopInClip, PanelPopOutClip, BuildYouWinPanel},
    {"LastYouWin", PanelPopInClip, PanelPopOutClip, BuildLastYouWinPanel},
    {"YouLose", PanelPopInClip, PanelPopOutClip, BuildYouLosePanel},
    {"Pause", PanelPopInClip, PanelPopOutClip, BuildPausePanel},
};
}  // namespace

std::vector<UIServer::Page> PageTable() {
    return {
        {"Field", {"Field"}},
        {"LevelList", {"LevelList"}},
        // Over the map when it comes from there; alone after a won or lost level.
        {"LevelSelectedPopup", {"?LevelList", "LevelSelectedPopup"}},
        {"NoMoreMoves", {"NoMoreMoves"}},
        {"NoMoreTime", {"NoMoreTime"}},
        {"YouWin", {"YouWin"}},
        {"LastYouWin", {"LastYouWin"}},
        {"YouLose", {"YouLose"}},
        {"Pause", {"Pause"}},
    };
}

void AddPages(Scene& scene, GameScene& game) {
    SceneObject& root = scene.CreateObject("UI");
    UIServer& server = root.AddBehaviour<UIServer>();
    server.pages = PageTable();
    server.defaultPage = firstPage;
    for (const PanelSpec& spec : panels) {
        SceneObject& panel = scene.CreateObject(spec.name, &root);
        // Switched off before anything is added, so that nothing on it comes alive (a pause marker
        // would set the time scale) until a page shows it.
        panel.SetActive(false);
        const ClipPtr show = spec.show();
        const ClipPtr hide = spec.hide();
        panel.AddBehaviour<Animation>().clips = {show, hide};
        CPanel& clips = panel.AddBehaviour<CPanel>();
        clips.show = show->name;
        clips.hide = hide->name;
        spec.build(panel, game);
    }
    game.ui = &server;
}

}  // namespace chipfall
