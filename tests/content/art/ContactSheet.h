// A contact sheet of baked sprites for looking at them: every sprite on a checkerboard, and a
// small board laid out as the game shows it. Written as a binary PPM; test code only.
#pragma once

#include <string>
#include <unordered_map>

#include "content/art/Image.h"

namespace chipfall {

// Draws `source` over `target` with its top-left at (x, y), scaled by `scale` (bilinear),
// with straight-alpha source-over and an extra opacity.
void DrawOver(Image& target, const Image& source, float x, float y, float scale = 1, float opacity = 1);

Image ComposeContactSheet(const std::unordered_map<std::string, Image>& sprites, int pixelsPerUnit);

// Binary P6; alpha is dropped, so compose over something opaque first.
void WritePpm(const Image& image, const std::string& path);

}  // namespace chipfall
