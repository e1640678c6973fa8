// SwapBoard: the game scene with a settled board drawn as text, its animator, input reader and
// camera, and a sound output that records what plays — where the swap and input tests meet them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioAssistant.h"
#include "backends/headless/RecordingAudioOutput.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/AudioClip.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "support/GameBoard.h"

namespace chipfall::testing {

class SwapBoard : public GameBoard {
public:
    SwapBoard() {
        auto recording = std::make_unique<RecordingAudioOutput>(engine.GetTime());
        sound = recording.get();
        engine.GetEngine().SetAudioOutput(std::move(recording));
        // Headless content carries no clips; give the two swap sounds one each so they are heard.
        for (AudioAssistant::Sound& entry : AudioAssistant::data) {
            if (entry.name != "SwapSuccess" && entry.name != "SwapFailed") continue;
            auto clip = std::make_shared<AudioClip>();
            clip->name = entry.name;
            entry.clips = {clip};
        }
    }

    // Builds the drawn level with 10 moves and lets it come to rest.
    void Start(std::string_view drawing, const std::function<void(LevelProfile&)>& configure = {}) {
        Build(drawing, 6, [&](LevelProfile& level) {
            level.moveCount = 10;
            if (configure) configure(level);
        });
        ASSERT_TRUE(Settle()) << "the board never came to rest";
    }

    SlotForChip& HolderAt(int x, int y) { return *Board().GetSlot(x, y)->slotForChip; }
    Chip& ChipAt(int x, int y) {
        Chip* chip = Board().GetSlot(x, y)->GetChip();
        EXPECT_NE(chip, nullptr) << "no chip in cell (" << x << ", " << y << ")";
        return *chip;
    }
    Vector3 CellAt(int x, int y) { return HolderAt(x, y).Object().GetPosition(); }
    AnimationAssistant& Animator() { return *AnimationAssistant::main; }

    // Steps until no swap runs; the frames it took, or -1 past the cap.
    int FramesUntilSwapEnds(int cap = 600) {
        for (int frames = 1; frames <= cap; ++frames) {
            engine.StepFrame();
            if (!Animator().swaping) return frames;
        }
        return -1;
    }
    size_t Played(std::string_view name) const { return sound->EventsOf("once", name).size(); }

    RecordingAudioOutput* sound = nullptr;
};

}  // namespace chipfall::testing
