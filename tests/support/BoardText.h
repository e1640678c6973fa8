// BoardText: boards drawn as text for tests. A test writes a level as rows of cells, the top row
// first, turns it into a LevelProfile (and, for tests of the field alone, into the Field that board
// construction would copy from it), and reads a generated Field back as rows of colour letters.
//
// Rows are lines, the top row (profile row 0) first; blank lines are skipped. Cells are separated by
// spaces, and every row has the same number of cells. A cell is one chip character, then any marks:
//   chip   .  random chip (code 0)    1-6  chip of colour slot 0-5 (codes 1-6)    S  stone (9)
//          -  no chip (-1)            #    no cell (slot off; chip code 0)
//   marks  j, jN  jelly of level N (1 when N is left out)
//          b, bN  block of level N, 1-3 (1 when left out)    w  weed    %  branch
//          pN     preset bomb code N (1 cross, 2 simple, 3 colour)
//          tN     teleport code N (to the cell of profile index N - 1)
//          |  wall on the right       _  wall below
//          ^  generator               v  sugar exit
// Generators: with no cell marked ^ the profile keeps its default (the top row); once any cell is
// marked, exactly the marked cells are generators. Sugar exits and v likewise.
//
//   LevelProfile level = BoardText::ToProfile(R"(
//       .   .     .
//       1_  .b2j  S
//       .j2 .%    #
//   )");
//   level.chipCount = 3;
//
// is a 3 x 3 level: a chip of colour slot 0 with a wall under it, a block of level 2 on jelly in the
// middle, a stone, a random chip on jelly of level 2, a branch round a random chip, and no cell at
// the bottom right.
//
// ChipsOf(field) writes the chips grid the same way, top row first, one character per cell:
// # no cell, - no chip, R G B Y P O for colour ids 0-5, S for a stone, any other value as its number.
#pragma once

#include <string>
#include <string_view>

#include "board/Field.h"
#include "board/LevelProfile.h"

namespace chipfall {

class Random;

namespace testing {

class BoardText {
public:
    // The level drawn by `text`, on a new profile (width and height from the drawing, every other
    // value the profile's default). A malformed drawing throws std::invalid_argument naming the row,
    // the column and the cell.
    static LevelProfile ToProfile(std::string_view text);

    // The Field that board construction fills from `level` (rows turned the right way up, chipCount
    // taken over), before FirstChipGeneration; it draws from `random`.
    static Field ToField(const LevelProfile& level, Random& random);
    static Field ToField(std::string_view text, int chipCount, Random& random);

    // The chips grid of `field`, rows separated by '\n', top row first, cells by one space.
    static std::string ChipsOf(const Field& field);
};

}  // namespace testing
}  // namespace chipfall
