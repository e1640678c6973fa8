#include "chips/Chip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "audio/AudioAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "chips/ScoreBubble.h"
#include "obstacles/BlockInterface.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
bool IsColourId(int id) {
    return id >= 0 && id < 6;
}

// Halves go to the even neighbour, whatever rounding mode the process runs in.
int RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float rest = value - below;
    float rounded = below;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0)) rounded = below + 1;
    return static_cast<int>(rounded);
}

// An endless cascade would carry the score past the top of its 32 bits; it stays there instead.
int SaturatingAdd(int score, int points) {
    const int64_t sum = static_cast<int64_t>(score) + points;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void Chip::Awake() {
    // A new chip counts as moving until its first arrival, even when it is created on its holder.
    velocity = 1;
    move = true;
    if (SessionAssistant* session = SessionAssistant::main) ++session->gravity;
}

void Chip::OnDestroy() {
    if (!move) return;
    move = false;
    if (SessionAssistant* session = SessionAssistant::main) --session->gravity;
}

bool Chip::IsMatcheble() const {
    if (id < 0 || destroing) return false;
    const SessionAssistant* session = SessionAssistant::main;
    if (!session || session->gravity == 0) return true;
    if (move || velocity != 0) return false;
    SlotForChip* holder = parentSlot.Get();
    if (!holder) return true;
    if (!SamePosition(Object().GetPosition(), holder->Object().GetPosition())) return false;
    // A chip that may still fall into an empty neighbour is not settled yet.
    for (Side side : Utils::straightSides) {
        Slot* near = (*holder)[side];
        if (near && near->gravity && !near->GetShadow() && !near->GetChip()) return false;
    }
    return true;
}

int Chip::GetPotencial(int i) {
    switch (i) {
        case 0:
            return 1;
        case 1:
            return 7;
        case 2:
            return 12;
        case 3:
            return 30;
        default:
            return 0;
    }
}

void Chip::Swap(Side side) {
    SlotForChip* holder = parentSlot.Get();
    if (!holder) return;
    Slot* near = (*holder)[side];
    if (!near) return;
    if (AnimationAssistant::main) AnimationAssistant::main->SwapTwoItem(this, near->GetChip());
}

void Chip::ParentRemove() {
    SlotForChip* holder = parentSlot.Get();
    if (!holder) return;
    holder->chip = nullptr;
    parentSlot = nullptr;
}

void Chip::HideChip() {
    if (destroing) return;
    destroing = true;
    SessionAssistant* session = SessionAssistant::main;
    if (session && IsColourId(id)) --session->countOfEachTargetCount[static_cast<size_t>(id)];
    ParentRemove();
    Object().Destroy();
}

void Chip::DestroyChip() {
    if (!destroyable || destroing) return;
    if (SlotForChip* holder = parentSlot.Get(); holder && holder->slot) {
        // A blocker in the cell takes the hit and shields the chip.
        if (BlockInterface* block = holder->slot->GetBlock()) {
            block->BlockCrush();
            return;
        }
    }
    destroing = true;
    SessionAssistant* session = SessionAssistant::main;
    if (session && IsColourId(id)) --session->countOfEachTargetCount[static_cast<size_t>(id)];
    // The kind beside the chip plays the destruction; without one the chip stays, inert.
    Object().SendMessage("DestroyChipFunction");
}

void Chip::SetScore(float s) {
    SessionAssistant* session = SessionAssistant::main;
    if (!session || !IsColourId(id)) return;
    // The product is taken in float on purpose: 10 × 0.35f is 3.5 there and rounds to 4.
    const float product = static_cast<float>(SessionAssistant::scoreC) * s;
    const int points = RoundHalfToEven(product);
    session->score = SaturatingAdd(session->score, points);
    ScoreBubble::Bubbling(points, Object(), id);
}

void Chip::Flashing(int eventCount) {
    StartRoutine(FlashingUntil(eventCount));
}

Routine Chip::FlashingUntil(int eventCount) {
    Ref<Animation> animation = Object().GetBehaviour<Animation>();
    if (animation) animation->Play("Flashing");
    while (SessionAssistant::main && SessionAssistant::main->eventCount == eventCount) co_await NextFrame();
    if (!animation) co_return;
    // Stop near the start of a flash cycle so the chip does not snap out of a bright frame.
    while (animation) {
        const float length = animation->GetLength("Flashing");
        if (length <= 0 || std::fmod(animation->GetTime("Flashing"), length) <= 0.1f) break;
        co_await NextFrame();
    }
    if (!animation) co_return;
    animation->SetTime("Flashing", 0);
    co_await NextFrame();
    if (animation) animation->Stop("Flashing");
}

}  // namespace chipfall
