// Writing a frame's pixels as a PNG file, for `chipfall screenshot` and for looking at what the
// tests drew.
#pragma once

#include <filesystem>

#include "backends/sdl/SdlRenderer.h"

namespace chipfall {

// Throws std::runtime_error naming the path when the file cannot be written, and
// std::invalid_argument for pixels that do not make a picture.
void WritePng(const std::filesystem::path& path, const Pixels& pixels);

}  // namespace chipfall
