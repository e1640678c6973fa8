// FieldAssistant: builds the board of the current level as scene objects and is, for the rest of
// the level, where every rule finds a cell by its coordinates, creates a chip or bomb in a cell,
// damages the blockers and jelly of a cell, and turns a chip into a bomb. Reached as `main`.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/Field.h"
#include "board/LevelProfile.h"
#include "board/Side.h"
#include "platform/Behaviour.h"
#include "platform/Vector3.h"

namespace chipfall {

class BlockInterface;
class Chip;
class Jelly;
class SceneObject;
class Slot;

class FieldAssistant : public BehaviourOf<FieldAssistant> {
public:
    static inline FieldAssistant* main = nullptr;

    // Weak, so that once a removed board's cells are gone the map names none of them.
    std::unordered_map<std::string, Ref<Slot>> slots;
    float slotoffset = 0.7f;
    std::unique_ptr<Field> field;
    Ref<SceneObject> slotFolder;
    static constexpr std::array<const char*, 6> chipTypes = {"Red",    "Green",  "Blue",
                                                             "Yellow", "Purple", "Orange"};

    FieldAssistant() = default;
    // A template copy starts with no board of its own.
    FieldAssistant(const FieldAssistant& other) : BehaviourOf(other), slotoffset(other.slotoffset) {}

    // The size of the current board description; 0 while there is none.
    static int width();
    static int height();

    void CreateField();
    void RemoveField();

    Slot* GetSlot(int x, int y) const;
    // The cells GetSlot finds on the board this builder built last, by index x + width * y instead
    // of by name: the move search reads every cell each time it runs.
    const std::vector<Ref<Slot>>& GetCells() const { return cells_; }
    // The cell at the neighbouring coordinates; walls are not looked at.
    Slot* GetNearSlot(int x, int y, Side side) const;
    Jelly* GetJelly(int x, int y) const;
    BlockInterface* GetBlock(int x, int y) const;
    // World position of the cell (x, y) of the current board.
    Vector3 CellPosition(float x, float y) const;

    Chip& GetNewSimpleChip(int x, int y, Vector3 position, int id);
    Chip& GetNewSimpleChip(int x, int y, Vector3 position);
    Chip& GetNewStone(int x, int y, Vector3 position);
    Chip& GetSugarChip(int x, int y, Vector3 position);
    Chip& GetNewBomb(int x, int y, Vector3 position, int id);
    Chip& GetNewCrossBomb(int x, int y, Vector3 position, int id);
    Chip& GetNewColorBomb(int x, int y, Vector3 position, int id);

    // The damage a cleared cell does to blockers: with `radius`, also to the straight neighbours
    // (by coordinates, so walls do not shield them) and to stones there.
    void BlockCrush(int x, int y, bool radius);
    void JellyCrush(int x, int y);

    // Turns the chip of a cell into a bomb of its colour; an empty cell gets a random colour.
    Chip* AddPowerup(int x, int y, Powerup p);
    // Turns a random plain chip at rest in a cell (not being matched or destroyed, not in a swap)
    // into a bomb; none when there is no such chip.
    Chip* AddPowerup(Powerup p);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Chip& CreateChip(int x, int y, Vector3 position, const std::string& templateName,
                     const std::string& objectName);
    void BuildCells(const LevelProfile& level);
    void BuildJelly(const LevelProfile& level);
    void BuildBlockers(const LevelProfile& level);
    void BuildWalls(const LevelProfile& level);
    void BuildChips(const LevelProfile& level);
    void BuildBombs(const LevelProfile& level);

    std::vector<Ref<Slot>> cells_;
};

}  // namespace chipfall
