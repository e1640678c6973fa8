// The builders of the game's panels, one family per file: each lays out what its panel holds,
// against the screen's safe area, and binds its buttons to the page server and the session. The
// page table (Pages.cpp) calls them once, on the panel's inactive object.
#pragma once

namespace chipfall {

class SceneObject;
struct GameScene;

// FieldPanels.cpp: the board's readouts and its pause button.
void BuildFieldHud(SceneObject& panel, GameScene& game);
// LevelListPanel.cpp: the title over the list the level buttons go into (LevelButtons.cpp).
void BuildLevelListPanel(SceneObject& panel, GameScene& game);
// LevelPopupPanel.cpp: a level's number, goal, stars and best score, and its start button.
void BuildLevelSelectedPopup(SceneObject& panel, GameScene& game);
// OfferPanels.cpp: extra moves or time for an item, or carry on without.
void BuildNoMoreMovesPanel(SceneObject& panel, GameScene& game);
void BuildNoMoreTimePanel(SceneObject& panel, GameScene& game);
// ResultPanels.cpp: the level's end, won or lost.
void BuildYouWinPanel(SceneObject& panel, GameScene& game);
void BuildLastYouWinPanel(SceneObject& panel, GameScene& game);
void BuildYouLosePanel(SceneObject& panel, GameScene& game);
// BoosterBarPanel.cpp: the booster bar of the level screen.
void BuildBoosterBar(SceneObject& panel, GameScene& game);
// BoosterPagePanels.cpp: the pages of the cut, finger and switch boosters.
void BuildBoosterCutPage(SceneObject& panel, GameScene& game);
void BuildBoosterFingerPage(SceneObject& panel, GameScene& game);
void BuildBoosterSwitchPage(SceneObject& panel, GameScene& game);
// PausePanel.cpp: resume, restart or leave for the map.
void BuildPausePanel(SceneObject& panel, GameScene& game);

// The part of the "LevelList" panel the level buttons are laid out in.
SceneObject* FindLevelGrid(SceneObject& levelList);

}  // namespace chipfall
