// Writes every baked sprite to a contact sheet in the temporary directory, to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "content/art/ContactSheet.h"
#include "content/art/SpriteArt.h"

namespace chipfall {
namespace {

// Reads the file back and checks the header and the byte count; the pixels themselves are left for
// a person to look at.
TEST(ContactSheetTest, WritesEverySpriteAsAnOpaquePpm) {
    const auto sprites = BakeSprites(defaultPixelsPerUnit);
    const Image sheet = ComposeContactSheet(sprites, defaultPixelsPerUnit);
    const std::string path = testing::TempDir() + "chipfall_sprites.ppm";
    WritePpm(sheet, path);

    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // Reading the depth stops before the single newline that ends the header. Skipping it puts
    // start on the first pixel byte; otherwise the count would be one too high.
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(width, sheet.width);
    EXPECT_EQ(height, sheet.height);
    EXPECT_EQ(depth, 255);
    const std::streampos start = in.tellg();
    in.seekg(0, std::ios::end);
    EXPECT_EQ(in.tellg() - start, static_cast<std::streamoff>(width) * height * 3);
    std::cout << "contact sheet: " << path << "\n";
}

}  // namespace
}  // namespace chipfall
