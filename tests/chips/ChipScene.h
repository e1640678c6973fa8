// ChipScene: the tiny scene the chip and effect tests play in — a session, a sound bank that
// records what it plays, a content registry with the chip and effect templates, and a board of a
// few cells drawn as text. Each cell carries a GravityProbe in place of the board's gravity.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioAssistant.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "session/SessionAssistant.h"

namespace chipfall::testing {

// Counts the "GravityReaction" messages its cell receives; with `passTo` set it hands the cell's
// chip on to that cell, the way gravity passes a chip down a column.
class GravityProbe : public BehaviourOf<GravityProbe> {
public:
    int reactions = 0;
    Slot* passTo = nullptr;

protected:
    void OnMessage(std::string_view message) override;
};

class ChipScene : public ::testing::Test {
protected:
    static constexpr float pitch = 0.7f;
    static constexpr float dt = 1.0f / 60.0f;

    ChipScene();

    // Cells drawn as text, the top row first, one character per cell: '.' a cell, '#' none,
    // 'v' a sugar exit, 'x' a cell that takes no part in gravity. Cell (x, y) sits at pitch × (x, y).
    // A test that draws a second board destroys the first one's "Slots" and steps a frame first.
    void Board(const std::vector<std::string>& rows);
    Slot& Cell(int x, int y) const;
    Vector3 At(int x, int y) const {
        return {pitch * static_cast<float>(x), pitch * static_cast<float>(y), 0};
    }

    // A copy of a chip template ("SimpleChip", "Stone", "Sugar", "Plain" for a chip without a
    // kind, or a bomb kind's name) at `position`, set into cell (x, y) as the chip factories do.
    Chip& Spawn(const std::string& key, Vector3 position, int x, int y);
    // The same copy without a holder.
    Chip& SpawnLoose(const std::string& key, Vector3 position);
    // Spawns a chip on its cell and lets it settle.
    Chip& Resting(const std::string& key, int x, int y);

    void Step(int frames = 1) { engine.StepFrames(frames); }
    // How many times a sound effect was started so far.
    size_t Played(std::string_view sound) const;
    int Counters() const { return session->animate + session->matching + session->gravity; }

    HeadlessEngine engine{7};
    Scene& scene = engine.GetScene();
    RecordingAudioOutput* audio = nullptr;
    SessionAssistant* session = nullptr;
    AudioAssistant* sounds = nullptr;
    FieldAssistant* field = nullptr;
    ContentAssistant* content = nullptr;
    SceneObject* templates = nullptr;
    SceneObject* slots = nullptr;

private:
    void MakeSoundBank();
    void MakeTemplates();
};

}  // namespace chipfall::testing
