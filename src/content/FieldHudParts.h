// Parts of the level screen's plate of readouts (FieldPanels.cpp): a captioned value, and the goal
// column, which holds one readout per kind of goal, each under the ModeMask of its goal.
#pragma once

#include <string>
#include <string_view>

namespace chipfall {

class SceneObject;
class UIText;

// A caption along the top of a column.
UIText& AddCaption(SceneObject& column, const std::string& name, std::string_view caption);
// A caption along the top of a column and a large value in the room under it; the value's object,
// for the readout that writes it.
SceneObject& AddCaptioned(SceneObject& column, const std::string& name, const char* caption);

// "GOAL" and, by the level's goal, the score to reach, the jelly, blocks or sugar drops left with
// their picture, or the chips of each colour still to collect.
void AddGoalColumn(SceneObject& column);

}  // namespace chipfall
