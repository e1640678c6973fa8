/*
 * Lays baked pictures out on one opaque sheet and saves it as a binary PPM. ComposeContactSheet
 * paints the sheet a solid colour first, then places the pictures through DrawOver, which reads
 * its source through Sample and blends into the sheet's bytes. The order of draws is the stacking
 * order, so backgrounds go down before what sits on them. WritePpm drops the alpha byte, which is
 * why the sheet has to be opaque from the start.
 */
#include "content/art/ContactSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace chipfall {

namespace {
constexpr int tile = 140;
constexpr int columns = 10;

// Clips the rectangle to the image. The pattern follows image coordinates, not the rectangle's
// corner, so neighbouring tiles share one grid: pixel (0, 0) is dark, (10, 0) light and (10, 10)
// dark again.
void Checkerboard(Image& image, int x0, int y0, int w, int h) {
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
            const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
            const uint8_t v = dark ? 150 : 200;
            image.SetPixel(x, y, {v, v, v, 255});
        }
    }
}

// A bilinear sample, premultiplied, as a GPU filters a straight-alpha texture before blending.
std::array<float, 4> Sample(const Image& image, float x, float y) {
    // Whole coordinates are pixel centres here, so -0.5 is the outer edge of the first pixel.
    // Clamping repeats the edge pixels beyond the border. The image needs at least one pixel each
    // way, or the upper bound of clamp falls below the lower.
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, image.width - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, image.height - 1);
    const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    // At x = 2.25 the pair is pixels 2 and 3 with fx = 0.25, so they weigh 0.75 and 0.25. At x =
    // -0.5 fx clamps to 0 and pixel 0 counts alone.
    const float fx = std::clamp(x - float(x0), 0.0f, 1.0f), fy = std::clamp(y - float(y0), 0.0f, 1.0f);
    std::array<float, 4> out{};
    const auto add = [&](int px, int py, float weight) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(py) * static_cast<size_t>(image.width) +
                                        static_cast<size_t>(px)) *
                                       4];
        // Colour is weighted by alpha as well as by distance, so the hidden colour of a
        // transparent neighbour cannot tint an edge. Opaque red and a clear pixel, half each, give
        // (0.5, 0, 0, 0.5).
        const float a = float(p[3]) / 255.0f * weight;
        for (size_t k = 0; k < 3; ++k) out[k] += float(p[k]) / 255.0f * a;
        out[3] += a;
    };
    add(x0, y0, (1 - fx) * (1 - fy));
    add(x1, y0, fx * (1 - fy));
    add(x0, y1, (1 - fx) * fy);
    add(x1, y1, fx * fy);
    return out;
}
}  // namespace

// Walks the target's pixels and maps each back into the source, so enlarging leaves no holes. The
// scale is a divisor and must be above zero.
void DrawOver(Image& target, const Image& source, float x, float y, float scale, float opacity) {
    const int w = static_cast<int>(std::ceil(float(source.width) * scale));
    const int h = static_cast<int>(std::ceil(float(source.height) * scale));
    for (int ty = std::max(0, static_cast<int>(y)); ty < std::min(target.height, static_cast<int>(y) + h);
         ++ty) {
        for (int tx = std::max(0, static_cast<int>(x)); tx < std::min(target.width, static_cast<int>(x) + w);
             ++tx) {
            // Goes from target pixel centre to source pixel centre. At scale 2 and x = 0, target
            // pixels 0 and 1 read the source at -0.25 and 0.25. At scale 1 and a whole x the
            // source pixels are copied without blur.
            const float sx = (float(tx) + 0.5f - x) / scale - 0.5f,
                        sy = (float(ty) + 0.5f - y) / scale - 0.5f;
            // Without this test the clamping in Sample would smear edge pixels past the picture's
            // border.
            if (sx < -0.5f || sy < -0.5f || sx > float(source.width) - 0.5f ||
                sy > float(source.height) - 0.5f) {
                continue;
            }
            const std::array<float, 4> src = Sample(source, sx, sy);
            const float a = src[3] * opacity;
            if (a <= 0) continue;
            uint8_t* d = &target.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(target.width) +
                                       static_cast<size_t>(tx)) *
                                      4];
            // The sample already carries its alpha, so it takes the opacity but not another factor
            // of a. Opaque white at opacity 0.5 over black gives 0.5, stored as 128.
            for (size_t k = 0; k < 3; ++k) {
                const float out = src[k] * opacity + float(d[k]) / 255.0f * (1 - a);
                d[k] = static_cast<uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            d[3] = 255;
        }
    }
}

// Places three regions from left to right: the grid of sprites, the sample board, and the
// background at its own size. Names are looked up with at, so a sprite the board needs but the map
// lacks throws std::out_of_range.
Image ComposeContactSheet(const std::unordered_map<std::string, Image>& sprites, int pixelsPerUnit) {
    std::vector<std::string> names;
    for (const auto& [name, image] : sprites) names.push_back(name);
    // An unordered_map has no fixed order; sorting puts the same sprites in the same tiles on each
    // run.
    std::sort(names.begin(), names.end());
    // Rounds up to whole rows: 40 names take 4 rows, 41 take 5.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const float ppu = float(pixelsPerUnit);
    // The extra 40 pixels are a margin of 20 on each side, matched by bx and by below. At 100
    // pixels per unit a cell is 70 pixels and the board 460 by 530.
    const float cell = 0.7f * ppu;
    const int boardWidth = static_cast<int>(cell * 6 + 40), boardHeight = static_cast<int>(cell * 7 + 40);
    const Image& background = sprites.at("background");
    Image sheet(columns * tile + boardWidth + background.width,
                std::max({rows * tile, boardHeight, background.height}));
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) sheet.SetPixel(x, y, {40, 40, 48, 255});
    }

    for (size_t i = 0; i < names.size(); ++i) {
        // Index 23 lands in column 3 of row 2, at (420, 280).
        const int x0 = static_cast<int>(i % columns) * tile, y0 = static_cast<int>(i / columns) * tile;
        Checkerboard(sheet, x0 + 2, y0 + 2, tile - 4, tile - 4);
        const Image& image = sprites.at(names[i]);
        // Large pictures shrink to the tile; small ones (the dot, the strip) grow to be seen.
        const float fit = std::min(4.0f, float(tile - 8) / float(std::max(image.width, image.height)));
        DrawOver(sheet, image, float(x0) + (float(tile) - float(image.width) * fit) * 0.5f,
                 float(y0) + (float(tile) - float(image.height) * fit) * 0.5f, fit);
    }

    // A small board as the game lays it out: background, cells, pieces, shine over plain chips.
    const float bx = float(columns * tile) + 20, by = 20;
    DrawOver(sheet, background, float(columns * tile + boardWidth), 0);
    // The larger ratio makes the picture cover the board both ways; the smaller would leave a bare
    // strip whenever the proportions differ.
    DrawOver(
        sheet, background, float(columns * tile), 0,
        std::max(float(boardWidth) / float(background.width), float(boardHeight) / float(background.height)));
    const char* layout[7][6] = {
        {"chip_Red", "chip_Green", "chip_Blue", "chip_Yellow", "chip_Purple", "chip_Orange"},
        {"bomb_Red", "crossbomb_Green", "colorbomb_Blue", "bomb_Yellow", "crossbomb_Purple",
         "colorbomb_Orange"},
        {"chip_Blue", "stone", "sugar", "chip_Red", "weed", "block_1"},
        {"chip_Green", "chip_Green", "chip_Orange", "chip_Purple", "block_2", "block_3"},
        {"chip_Yellow", "chip_Purple", "chip_Red", "chip_Blue", "chip_Orange", "chip_Yellow"},
        {"crossbomb_Red", "bomb_Blue", "colorbomb_Green", "crossbomb_Orange", "bomb_Purple",
         "colorbomb_Yellow"},
        {"chip_Orange", "chip_Red", "chip_Yellow", "chip_Green", "chip_Blue", "chip_Purple"},
    };
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 6; ++c) {
            const float cx = bx + (float(c) + 0.5f) * cell, cy = by + (float(r) + 0.5f) * cell;
            // Draws at scale 1 around the cell's centre, so a picture larger than a cell overlaps
            // its neighbours. The calls below stack upwards: cell, jelly, piece, shine, branch.
            const auto centred = [&](const std::string& name, float opacity = 1) {
                const Image& image = sprites.at(name);
                DrawOver(sheet, image, cx - float(image.width) * 0.5f, cy - float(image.height) * 0.5f, 1,
                         opacity);
            };
            centred("cell");
            // Columns 0 to 5 show jelly levels 1, 2, 3, 1, 2, 3.
            if (r == 4) centred("jelly_" + std::to_string(c % 3 + 1));
            const std::string piece = layout[r][c];
            centred(piece);
            if (piece.starts_with("chip_")) {
                const Image& shine = sprites.at("chip_shine");
                DrawOver(sheet, shine, cx - 0.08f * ppu - float(shine.width) * 0.5f,
                         cy - 0.12f * ppu - float(shine.height) * 0.5f, 1, 0.55f);
            }
            if (r == 6 && c == 2) centred("branch");
        }
    }
    // Comes after the loop so that no cell is painted over it. It is centred on the line between
    // the third and fourth columns, with its top on the upper edge of the last row.
    const Image& wall = sprites.at("wall");
    DrawOver(sheet, wall, bx + 3 * cell - float(wall.width) * 0.5f, by + 6 * cell);
    const Image& exit = sprites.at("sugar_exit");
    DrawOver(sheet, exit, bx + 2 * cell, by + 7 * cell - float(exit.height) * 0.3f);
    return sheet;
}

void WritePpm(const Image& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    std::vector<char> row(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            for (size_t k = 0; k < 3; ++k)
                row[static_cast<size_t>(x) * 3 + k] = static_cast<char>(image.rgba[i + k]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // A failed write sticks in the stream's state, so one check here reports a failure from the
    // header or an earlier row.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace chipfall
