/*
 * Rewrites the caller's list in place instead of building a new one. A running count marks the
 * next line: a line already there is overwritten, so its strings keep their room, and what is left
 * beyond the count is cut off at the end.
 */
#include "overlay/OverlayLines.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/OverlaySink.h"

namespace chipfall {

namespace {

// Reuses the line at `index` (and the room of its strings) when there is one.
OverlayLine& LineAt(std::vector<OverlayLine>& lines, size_t index) {
    // One append is enough because callers pass a count that rises by one from 0, so the index is
    // at most the size.
    if (index == lines.size()) lines.emplace_back();
    return lines[index];
}

void Heading(std::vector<OverlayLine>& lines, size_t& count, std::string_view name) {
    OverlayLine& line = LineAt(lines, count++);
    line.heading = true;
    line.name.assign(name);
    // The line may have held a value at the last refresh.
    line.value.clear();
}

void Value(std::vector<OverlayLine>& lines, size_t& count, std::string_view name, std::string_view value) {
    OverlayLine& line = LineAt(lines, count++);
    line.heading = false;
    line.name.assign(name);
    line.value.assign(value);
}

std::string_view Format(char (&text)[64], const char* format, auto... values) {
    // snprintf answers the length the whole text would have; only what fits is in `text`.
    const int length = std::snprintf(text, sizeof text, format, values...);
    // A negative length, snprintf's error answer, gives an empty view; a length of 80 is cut to
    // 63, leaving out the terminator.
    return {text, std::min(static_cast<size_t>(length > 0 ? length : 0), sizeof text - 1)};
}

}  // namespace

void ListOverlayLines(const OverlayFacts& facts, const OverlaySink& sink, std::vector<OverlayLine>& lines) {
    size_t count = 0;
    char text[64];
    Heading(lines, count, frameCategory);
    // The view points into `text`, so Value must copy it before the next Format overwrites the
    // buffer.
    Value(lines, count, "Frame time", Format(text, "%.1f ms", facts.frameSeconds * 1000.0));
    Value(lines, count, "Frames per draw", Format(text, "%d", facts.framesPerDraw));
    Value(lines, count, "Seed", Format(text, "%llu", static_cast<unsigned long long>(facts.seed)));
    Value(lines, count, "Level", facts.levelNumber > 0 ? Format(text, "%d", facts.levelNumber) : "-");
    Value(lines, count, "Level file", facts.levelFile.empty() ? std::string_view("-") : facts.levelFile);
    for (const auto& [category, values] : sink.GetValues()) {
        Heading(lines, count, category);
        for (const auto& [name, value] : values) Value(lines, count, name, value);
    }
    lines.resize(count);
}

}  // namespace chipfall
