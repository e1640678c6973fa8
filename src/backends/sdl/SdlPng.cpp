/*
 * Checks that a picture's bytes match its size before stb_image_write sees them, and reports a bad
 * picture or a failed write as an exception.
 */
#include "backends/sdl/SdlPng.h"

#include <stb_image_write.h>

#include <stdexcept>
#include <string>

namespace chipfall {

void WritePng(const std::filesystem::path& path, const Pixels& pixels) {
    // The writer gets only a pointer, so a short buffer would be read past its end: 2 x 2 pixels
    // need exactly 16 bytes.
    if (pixels.width < 1 || pixels.height < 1 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
        throw std::invalid_argument("WritePng: " + std::to_string(pixels.width) + " x " +
                                    std::to_string(pixels.height) + " pixels with " +
                                    std::to_string(pixels.rgba.size()) + " bytes is not an RGBA picture");
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        throw std::runtime_error("could not write the picture " + path.string() +
                                 " (is its directory there and writable?)");
    }
}

}  // namespace chipfall
