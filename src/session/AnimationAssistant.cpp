#include "session/AnimationAssistant.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "audio/AudioAssistant.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/BombMixEffect.h"
#include "chips/Chip.h"
#include "chips/Lightning.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

// Holds the session's `animate` count and the animator's `swaping` flag for one swap and gives
// both back exactly once, however the swap ends: at its own end, when a chip or the board goes
// away under it, or when its routine is stopped because the animator went away. A board that
// has been replaced since the swap began was built after a session reset, which already cleared
// the count; then only the flag is cleared, so the new level's count cannot go below zero.
class AnimationAssistant::SwapHold {
public:
    SwapHold(AnimationAssistant& owner, Chip& a, Chip& b)
        : owner_(owner), session_(SessionAssistant::main), board_(CurrentBoard()) {
        owner_.swaping = true;
        owner_.swappingA_ = &a;
        owner_.swappingB_ = &b;
        if (SessionAssistant* session = session_.Get()) ++session->animate;
    }
    ~SwapHold() { Release(); }
    SwapHold(const SwapHold&) = delete;
    SwapHold& operator=(const SwapHold&) = delete;

    SessionAssistant* Session() const { return session_.Get(); }
    // The board the swap began on is still the one in play.
    bool BoardIsCurrent() const {
        SceneObject* board = board_.Get();
        return board && !board->IsDestroying() && CurrentBoard() == board;
    }
    void EndSwaping() {
        owner_.swaping = false;
        owner_.swappingA_ = nullptr;
        owner_.swappingB_ = nullptr;
    }
    void Release() {
        if (!held_) return;
        held_ = false;
        EndSwaping();
        SceneObject* now = CurrentBoard();
        const bool replaced = now && now != board_.Get();
        if (SessionAssistant* session = session_.Get(); session && !replaced) --session->animate;
    }

private:
    static SceneObject* CurrentBoard() {
        return FieldAssistant::main ? FieldAssistant::main->slotFolder.Get() : nullptr;
    }

    AnimationAssistant& owner_;
    Ref<SessionAssistant> session_;
    Ref<SceneObject> board_;
    bool held_ = true;
};

// What a teleport changes on its chip — the trail's length and the scale — kept while it runs and
// put back if it is cut short (its routine stopped because the animator went away), so that no
// chip stays shrunk or without its trail. It also marks the chip as being teleported, so that a
// second teleport cannot take the half-shrunk scale for the chip's own.
class AnimationAssistant::TeleportLook {
public:
    TeleportLook(AnimationAssistant& owner, Chip& chip)
        : defScale(chip.Object().GetLocalScale().x),
          owner_(owner),
          chip_(chip),
          trail_(chip.Object().GetBehaviourInChildren<TrailRenderer>()) {
        if (TrailRenderer* trail = trail_.Get()) {
            trailTime_ = trail->time;
            trail->time = 0;
        }
        owner_.teleporting_.emplace_back(chip);
    }
    ~TeleportLook() {
        RestoreTrail();
        if (Chip* chip = chip_.Get(); chip && !done_) SetScale(*chip, defScale);
        // Chips that are gone read as none and go too.
        std::erase_if(owner_.teleporting_, [this](const Ref<Chip>& c) { return !c || c == chip_; });
    }
    TeleportLook(const TeleportLook&) = delete;
    TeleportLook& operator=(const TeleportLook&) = delete;

    static void SetScale(Chip& chip, float scale) { chip.Object().SetLocalScale({scale, scale, scale}); }
    void RestoreTrail() {
        if (TrailRenderer* trail = trail_.Get(); trail && !trailRestored_) trail->time = trailTime_;
        trailRestored_ = true;
    }
    void Done() { done_ = true; }

    const float defScale;

private:
    AnimationAssistant& owner_;
    Ref<Chip> chip_;
    Ref<TrailRenderer> trail_;
    float trailTime_ = 0;
    bool trailRestored_ = false;
    bool done_ = false;
};

namespace {

void Place(Chip& chip, Vector3 position) {
    chip.Object().SetPosition(position);
}

// The way between the two cells; the leg back starts a little past its end, which stays on the cell.
Vector3 Along(Vector3 from, Vector3 to, float p) {
    return Vector3::Lerp(from, to, std::clamp(p, 0.0f, 1.0f));
}

// How far the arcs bulge sideways at this point of the leg.
float Bulge(float progress, float duration) {
    return 0.2f * std::sin(3.14f * progress / duration);
}

int CountOf(const std::optional<SessionAssistant::Solution>& solution) {
    return solution ? solution->count : 0;
}

bool Usable(const Ref<Chip>& chip) {
    return chip && !chip->destroing;
}

Color LightningColour(const Chip& chip) {
    return chip.id >= 0 && chip.id < 6 ? Chip::colors[static_cast<size_t>(chip.id)] : Color::White();
}

}  // namespace

void AnimationAssistant::Awake() {
    main = this;
}

void AnimationAssistant::OnEnable() {
    // Idempotent, so only the first enable fills the table.
    BombMixEffect::Initialize();
}

void AnimationAssistant::OnDestroy() {
    if (main != this) return;
    main = nullptr;
}

void AnimationAssistant::SwapTwoItem(Chip* a, Chip* b) {
    const SessionAssistant* session = SessionAssistant::main;
    if (!session || !session->isPlaying || !CanSwap(a, b)) return;
    StartRoutine(SwapTwoItemRoutine(a, b));
}

bool AnimationAssistant::CanSwap(Chip* a, Chip* b) const {
    const SessionAssistant* session = SessionAssistant::main;
    const FieldAssistant* board = FieldAssistant::main;
    if (swaping || !session || !board || !board->slotFolder) return false;
    if (!a || !b || a == b || a->destroing || b->destroing) return false;
    for (const Chip* chip : {a, b}) {
        const SlotForChip* holder = chip->parentSlot.Get();
        if (!holder || !holder->slot || holder->slot->GetBlock()) return false;
    }
    if (!session->CanIAnimate()) return false;
    if (const LevelProfile* level = LevelProfile::main) {
        if (level->limitation == Limitation::Time && session->timeLeft <= 0) return false;
        if (level->limitation == Limitation::Moves && session->movesCount < 1) return false;
    }
    return true;
}

Routine AnimationAssistant::SwapTwoItemRoutine(Ref<Chip> a, Ref<Chip> b) {
    const bool mix = BombMixEffect::ContainsPair(a->chipType, b->chipType);
    int moveCount = 0;
    SwapHold hold(*this, *a, *b);
    const Ref<SlotForChip> holderA = a->parentSlot;
    const Ref<SlotForChip> holderB = b->parentSlot;
    const Vector3 posA = holderA->Object().GetPosition();
    const Vector3 posB = holderB->Object().GetPosition();
    // Across a vertical swap the arcs bulge sideways, across a horizontal one up and down.
    const Vector3 normal = holderA->slot->x == holderB->slot->x ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const float duration = swapDuration;
    float progress = 0;
    // Something went away under the swap: a chip, a cell, the board or the session.
    const auto broken = [&] {
        return !Usable(a) || !Usable(b) || !holderA || !holderB || !hold.Session() || !hold.BoardIsCurrent();
    };

    while (progress < duration) {
        const float p = progress / duration;
        const float w = Bulge(progress, duration);
        Place(*a, Along(posA, posB, p) + normal * w);
        if (!mix) Place(*b, Along(posB, posA, p) - normal * w);
        progress += GetTime().GetDeltaTime();
        co_await NextFrame();
        // The cells were not exchanged yet: what is left falls back to its own cell by itself
        // once the hold is released.
        if (broken()) co_return;
    }

    SessionAssistant& session = *hold.Session();
    Place(*a, posB);
    if (!mix) Place(*b, posA);
    // The swapped chips are the board's latest movers: a match they make leaves its bomb here.
    a->movementID = session.GetMovementID();
    b->movementID = session.GetMovementID();

    if (mix) {
        hold.EndSwaping();
        const BombPair pair(a->chipType, b->chipType);
        SlotForChip& cell = *holderB;
        a->HideChip();
        b->HideChip();
        BombMixEffect::Mix(pair, cell);
        --session.movesCount;
        hold.Release();
        co_return;
    }

    holderB->SetChip(*a);
    holderA->SetChip(*b);
    moveCount = 1;
    const int matched = CountOf(holderA->MatchAnaliz()) + CountOf(holderB->MatchAnaliz());
    if (matched != 0 || forceSwap) {
        AudioAssistant::Shot("SwapSuccess");
        ++session.swapEvent;
    } else {
        AudioAssistant::Shot("SwapFailed");
        while (progress > 0) {
            const float p = progress / duration;
            const float w = Bulge(progress, duration);
            Place(*a, Along(posA, posB, p) - normal * w);
            Place(*b, Along(posB, posA, p) + normal * w);
            progress -= GetTime().GetDeltaTime();
            co_await NextFrame();
            if (broken()) {
                // The exchange made no match, so whatever is left goes back to its own cell.
                if (hold.BoardIsCurrent()) {
                    if (Usable(a) && holderA && a->parentSlot != holderA.Get()) holderA->SetChip(*a);
                    if (Usable(b) && holderB && b->parentSlot != holderB.Get()) holderB->SetChip(*b);
                }
                co_return;
            }
        }
        Place(*a, posA);
        Place(*b, posB);
        a->movementID = session.GetMovementID();
        b->movementID = session.GetMovementID();
        holderB->SetChip(*b);
        holderA->SetChip(*a);
        moveCount = 0;
    }

    session.firstChipGeneration = false;
    session.movesCount -= moveCount;
    session.EventCounter();
    hold.Release();
}

void AnimationAssistant::SwapTwoItemNow(Chip* a, Chip* b) {
    if (!a || !b || a == b) return;
    SlotForChip* holderA = a->parentSlot.Get();
    SlotForChip* holderB = b->parentSlot.Get();
    if (!holderA || !holderB || !holderA->slot || !holderB->slot) return;
    if (holderA->slot->GetBlock() || holderB->slot->GetBlock()) return;
    Place(*a, holderB->Object().GetPosition());
    Place(*b, holderA->Object().GetPosition());
    if (SessionAssistant* session = SessionAssistant::main) {
        a->movementID = session->GetMovementID();
        b->movementID = session->GetMovementID();
    }
    holderB->SetChip(*a);
    holderA->SetChip(*b);
}

void AnimationAssistant::Explode(Vector3 center, float radius, float force) {
    // A blast without reach pushes nothing (and would divide by zero).
    if (!(radius > 0)) return;
    GetScene().ForEachBehaviour<Chip>([&](Chip& chip) {
        const Vector3 offset = chip.Object().GetPosition() - center;
        const float d = offset.Magnitude();
        if (d > radius) return;
        const float falloff = (radius - d) / radius;
        chip.impulse += offset * force * (falloff * falloff);
    });
}

void AnimationAssistant::TeleportChip(Chip& chip, Slot& target) {
    if (IsTeleporting(chip)) return;
    StartRoutine(TeleportChipRoutine(&chip, &target));
}

bool AnimationAssistant::IsTeleporting(const Chip& chip) const {
    return std::any_of(teleporting_.begin(), teleporting_.end(),
                       [&](const Ref<Chip>& c) { return c.Get() == &chip; });
}

bool AnimationAssistant::IsSwapping(const Chip& chip) const {
    return swappingA_.Get() == &chip || swappingB_.Get() == &chip;
}

Routine AnimationAssistant::TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target) {
    if (!chip || !chip->parentSlot) co_return;
    TeleportLook look(*this, *chip);
    float scale = look.defScale;
    while (scale > 0) {
        scale -= 10 * GetTime().GetDeltaTime();
        // The last step may pass zero; a negative scale would show the chip mirrored.
        TeleportLook::SetScale(*chip, std::max(scale, 0.0f));
        co_await NextFrame();
        if (!chip) co_return;
    }

    Slot* to = target.Get();
    SlotForChip* from = chip->parentSlot.Get();
    // A target filled or blocked meanwhile, or a chip lost or crushed on the way, reappears where
    // it was.
    if (to && !to->GetChip() && !to->GetBlock() && from && !chip->destroing) {
        Ref<Lightning> lightning;
        if (ContentAssistant::main) {
            lightning = &Lightning::CreateLightning(5, from->Object(), to->Object(), LightningColour(*chip));
        }
        to->SetChip(*chip);
        Place(*chip, to->Object().GetPosition());
        co_await NextFrame();
        // Without its end the lightning fades out and removes itself.
        if (lightning) lightning->end = nullptr;
        if (!chip) co_return;
    }

    look.RestoreTrail();
    scale = 0.2f;
    while (scale < look.defScale) {
        scale += 10 * GetTime().GetDeltaTime();
        TeleportLook::SetScale(*chip, std::min(scale, look.defScale));
        co_await NextFrame();
        if (!chip) co_return;
    }
    TeleportLook::SetScale(*chip, look.defScale);
    look.Done();
}

}  // namespace chipfall
