// The crush-phase flag of a chip kind: every kind keeps the session's `matching` counter equal to
// the number of chips in the first, visible phase of their destruction. The kinds' `matching`
// properties write through this so the counter moves only when the flag really changes.
#pragma once

namespace chipfall {

// Stores `value` in `flag` and moves the session's counter by one if it changed.
void SetCrushPhase(bool& flag, bool value);

}  // namespace chipfall
