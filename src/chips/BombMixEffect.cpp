#include "chips/BombMixEffect.h"

#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
SceneObject* CurrentBoard() {
    return FieldAssistant::main ? FieldAssistant::main->slotFolder.Get() : nullptr;
}
}  // namespace

void BombMixEffect::Initialize() {
    data.try_emplace(BombPair("CrossBomb", "CrossBomb"), "CrossCrossMixEffect");
    data.try_emplace(BombPair("SimpleBomb", "SimpleBomb"), "SimpleSimpleMixEffect");
    data.try_emplace(BombPair("ColorBomb", "ColorBomb"), "ColorColorMixEffect");
    data.try_emplace(BombPair("CrossBomb", "SimpleBomb"), "SimpleCrossMixEffect");
    data.try_emplace(BombPair("CrossBomb", "ColorBomb"), "CrossColorMixEffect");
    data.try_emplace(BombPair("SimpleBomb", "ColorBomb"), "SimpleColorMixEffect");
}

bool BombMixEffect::ContainsPair(std::string_view pa, std::string_view pb) {
    return ContainsPair(BombPair(std::string(pa), std::string(pb)));
}

bool BombMixEffect::ContainsPair(const BombPair& pair) {
    return data.contains(pair);
}

void BombMixEffect::Mix(const BombPair& pair, SlotForChip& slot) {
    const auto entry = data.find(pair);
    if (entry == data.end() || !ContentAssistant::main) return;
    // Created on the cell, so that its chip does not fly in from the template's place.
    BombMixEffect& effect =
        ContentAssistant::main->GetItem<BombMixEffect>(entry->second, slot.Object().GetPosition());
    if (Chip* own = effect.GetChip()) slot.SetChip(*own);
}

void BombMixEffect::Mix(std::string_view pa, std::string_view pb, SlotForChip& slot) {
    Mix(BombPair(std::string(pa), std::string(pb)), slot);
}

Chip* BombMixEffect::GetChip() {
    if (!chip) chip = Object().GetBehaviour<Chip>();
    return chip.Get();
}

void BombMixEffect::DestroyChipFunction() {
    if (destroingLock) return;
    if (Chip* own = GetChip()) own->ParentRemove();
    Object().Destroy();
}

void BombMixEffect::OnMessage(std::string_view message) {
    if (message == "DestroyChipFunction") DestroyChipFunction();
}

void BombMixEffect::OnEnable() {
    if (!started_) {
        started_ = true;
        session_ = SessionAssistant::main;
        board_ = CurrentBoard();
        StartRoutine(MixEffect());
    } else if (!finished_) {
        // Its routine ended when the object was deactivated; started again it would hit the
        // board a second time, and left alone the lock would keep it there for good.
        Finish();
    }
}

void BombMixEffect::OnDisable() {
    HoldMatching(false);
}

void BombMixEffect::OnDestroy() {
    HoldMatching(false);
}

bool BombMixEffect::BoardIsCurrent() const {
    SceneObject* board = board_.Get();
    return board && !board->IsDestroying() && CurrentBoard() == board;
}

void BombMixEffect::HoldMatching(bool hold) {
    if (matchingHeld_ == hold) return;
    matchingHeld_ = hold;
    SessionAssistant* session = session_.Get();
    if (!session) return;
    if (hold) {
        ++session->matching;
        return;
    }
    // A board built since then began with a session reset, which already cleared the count.
    SceneObject* now = CurrentBoard();
    if (now && now != board_.Get()) return;
    --session->matching;
}

void BombMixEffect::Finish() {
    finished_ = true;
    HoldMatching(false);
    destroingLock = false;
    DestroyChipFunction();
}

void BombMixEffect::PlayAnimation() {
    if (Animation* animation = Object().GetBehaviour<Animation>()) animation->Play();
}

Routine BombMixEffect::WaitForAnimation() {
    Ref<Animation> animation = Object().GetBehaviour<Animation>();
    if (!animation) co_return;
    const std::string name = animation->defaultClip;
    const float length = animation->GetLength(name);
    // Only its own clip is waited for, and a looping one no longer than one length: another clip
    // still playing, or a clip that never stops, would keep the spent effect on the board.
    while (animation && animation->IsPlaying(name) && animation->GetTime(name) < length) co_await NextFrame();
}

Routine BombMixEffect::Open(Gate gate, Opening* opening) {
    opening->ready = false;
    co_await NextFrame();
    // Mix sets the chip into its cell at once; a chip that has none, on a board that has gone,
    // would be waited for without end.
    while (!GetChip() || !GetChip()->parentSlot) {
        if (!GetChip() || !BoardIsCurrent()) {
            Finish();
            co_return;
        }
        co_await NextFrame();
    }
    Object().SetPosition(GetChip()->parentSlot->Object().GetPosition());
    const auto quiet = [](Gate g) {
        const SessionAssistant* session = SessionAssistant::main;
        return session && (g == Gate::Match ? session->CanIMatch() : session->CanIWait());
    };
    while (!quiet(gate)) {
        if (!BoardIsCurrent()) {
            Finish();
            co_return;
        }
        co_await NextFrame();
    }
    SlotForChip* holder = GetChip() ? GetChip()->parentSlot.Get() : nullptr;
    if (!holder || !holder->slot || !BoardIsCurrent() || !session_) {
        Finish();
        co_return;
    }
    HoldMatching(true);
    session_->EventCounter();
    opening->x = holder->slot->x;
    opening->y = holder->slot->y;
    opening->ready = true;
}

void BombMixEffect::Crush(int x, int y) {
    FieldAssistant* board = FieldAssistant::main;
    if (!board) return;
    Slot* slot = board->GetSlot(x, y);
    board->BlockCrush(x, y, false);
    board->JellyCrush(x, y);
    if (!slot) return;
    if (Chip* target = slot->GetChip()) {
        target->SetScore(0.5f);
        target->DestroyChip();
    }
}

}  // namespace chipfall
