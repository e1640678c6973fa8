// Chip: the movable piece of the board and the one type every rule handles. It falls towards the
// position of its holder (SlotForChip) with acceleration and a speed limit, springs back after an
// explosion's push, and is the common entry point for swapping, scoring and destroying a piece.
// Its kind (SimpleChip, StoneChip, SugarChip, the bombs) sits beside it on the same object.
#pragma once

#include <array>
#include <string>

#include "board/Side.h"
#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector3.h"

namespace chipfall {

class SlotForChip;

class Chip : public BehaviourOf<Chip> {
public:
    static constexpr float velocityLimit = 8;
    // By colour id; the teleport and the colour-bomb combination tint their lightnings with them.
    static constexpr std::array<Color, 6> colors = {
        Color{0.75f, 0.3f, 0.3f, 1},  Color{0.3f, 0.75f, 0.3f, 1},  Color{0.3f, 0.5f, 0.75f, 1},
        Color{0.75f, 0.75f, 0.3f, 1}, Color{0.75f, 0.3f, 0.75f, 1}, Color{0.75f, 0.6f, 0.3f, 1},
    };
    Ref<SlotForChip> parentSlot;
    std::string chipType = "None";
    int id = 0;
    int powerId = 0;
    bool move = false;
    bool destroyable = true;
    int movementID = 0;
    Vector3 impulse;
    // A z of -1 marks that there is no rest point.
    Vector3 impulsParent{0, 0, -1};
    Vector3 moveVector;
    bool destroing = false;
    float velocity = 0;
    float acceleration = 10;
    Vector3 lastPosition;
    Vector3 zVector;

    // Positions closer than this (squared distance below 1e-10) are the same place.
    static bool SamePosition(Vector3 a, Vector3 b) {
        const Vector3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
    }

    bool IsMatcheble() const;
    int GetPotencial() const { return GetPotencial(powerId); }
    static int GetPotencial(int i);

    void Swap(Side side);
    void ParentRemove();
    // Removes the chip at once: no sound, no score, no destruction routine.
    void HideChip();
    void DestroyChip();
    // Adds scoreC × s, rounded, to the session's score (which stops at the largest int) and shows it.
    void SetScore(float s);
    void Flashing(int eventCount);
    Routine FlashingUntil(int eventCount);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The two phases of the motion step.
    void Shake(SlotForChip* holder, float dt);
    void Fall(SlotForChip* holder, float dt);
};

}  // namespace chipfall
