// DeveloperOverlay: the developer's translucent panel over everything the game shows — the values
// published to the overlay sink, live, with the front end's frame facts — and buttons for the
// developer actions. F1 in the window (and `--overlay` at start) toggles it. Hidden, its object is
// inactive and costs nothing; shown, it only reads the game, changing it only when a button is
// pressed. Made by AddDeveloperOverlay once the game scene stands; the front end feeds the facts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/DeveloperActions.h"
#include "overlay/OverlayLines.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class HeadlessGame;
class SceneObject;
class UIButton;
class UIText;

class DeveloperOverlay : public BehaviourOf<DeveloperOverlay> {
public:
    DeveloperOverlay(Engine& engine, const GameScene& game) : actions(engine, game) {}

    DeveloperActions actions;
    uint64_t seed = 0;
    // The file of each level on the map, by number.
    std::map<int, std::string> levelFiles;

    void Show();
    void Hide();
    void Toggle();
    bool IsShown() const;

    // The window's last draw: real seconds since the draw before and engine frames run for it.
    // Without a window the engine's own step is shown, one frame per draw.
    void SetDrawFacts(double frameSeconds, int framesPerDraw);

    // The lines on the panel as of its last refresh, and the button of an action by its caption.
    const std::vector<OverlayLine>& GetLines() const { return lines_; }
    UIButton* FindButton(std::string_view caption) const;

    // The button captions, in panel order.
    static constexpr std::string_view winCaption = "Win";
    static constexpr std::string_view loseCaption = "Lose";
    static constexpr std::string_view hintCaption = "Hint";
    static constexpr std::string_view itemsCaption = "+5 items";
    static constexpr std::string_view unlockCaption = "Unlock";

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Row {
        Ref<SceneObject> object;
        Ref<UIText> name;
        Ref<UIText> value;
    };

    void Build();
    void Refresh();
    OverlayFacts Facts() const;
    Row& RowAt(size_t index);
    void KeepOnTop();

    bool built_ = false;
    double frameSeconds_ = 0;
    int framesPerDraw_ = 0;
    std::vector<OverlayLine> lines_;
    std::vector<Row> rows_;
    Ref<SceneObject> rowsBox_;
    std::vector<std::pair<std::string_view, Ref<UIButton>>> buttons_;
};

// Creates the overlay, hidden, as the last root of the scene (the top of the UI order).
DeveloperOverlay& AddDeveloperOverlay(Engine& engine, const GameScene& game);
// The overlay of a headless run, shown, with the run's seed and level file.
DeveloperOverlay& ShowDeveloperOverlay(HeadlessGame& run, uint64_t seed, const std::filesystem::path& levelFile);

}  // namespace chipfall
