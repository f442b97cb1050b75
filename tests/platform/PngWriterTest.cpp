/*
 * Writes RGBA images as PNG files and checks them in two ways: by reading them back with ReadPng,
 * and by opening one through libpng directly, so that a mistake shared by writer and reader would
 * still show. Failures are expected as a false result, with the reason in the error string. All
 * files go into a TempDir, which removes them when the test ends.
 */
#include "platform/headless/PngWriter.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "PlatformTestSupport.hpp"

namespace zt::platform {
namespace {

// Makes repeatable RGBA bytes, alpha included. The i * 37 part alone repeats every 256 bytes,
// which is exactly one row of a 64 pixel wide image; adding i / 7 makes the rows differ, so
// swapped or repeated rows are noticed.
std::vector<std::uint8_t> Pattern(std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xFF);
    return px;
}

TEST(PngWriter, RoundTripKeepsEveryByte) {
    test::TempDir dir;
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{17, 5}, std::pair{64, 48}}) {
        // Only the width goes into the file name, so the sizes in the list need different widths
        // to get separate files.
        const std::string path = (dir.Path() / ("img" + std::to_string(w) + ".png")).string();
        const auto px = Pattern(w, h);
        std::string error;
        ASSERT_TRUE(WritePng(path, px, w, h, error)) << error;
        std::vector<std::uint8_t> back;
        std::int32_t bw = 0, bh = 0;
        ASSERT_TRUE(ReadPng(path, back, bw, bh, error)) << error;
        EXPECT_EQ(bw, w);
        EXPECT_EQ(bh, h);
        EXPECT_EQ(back, px);
    }
}

TEST(PngWriter, FileIsAPlainPngForOtherReaders) {
    // Read with libpng's classic API, not the one the writer uses.
    test::TempDir dir;
    const std::string path = (dir.Path() / "a.png").string();
    const auto px = Pattern(8, 4);
    std::string error;
    ASSERT_TRUE(WritePng(path, px, 8, 4, error));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    ASSERT_EQ(std::fread(sig, 1, 8, f), 8u);
    EXPECT_EQ(png_sig_cmp(sig, 0, 8), 0);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    // The 8 signature bytes were already read from the file, and libpng must be told so, or it
    // would look for them in the data that follows.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    EXPECT_EQ(png_get_image_width(png, info), 8u);
    EXPECT_EQ(png_get_image_height(png, info), 4u);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(png_get_bit_depth(png, info), 8);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
}

TEST(PngWriter, BadInputIsAnErrorNotACrash) {
    test::TempDir dir;
    std::string error;
    const auto px = Pattern(4, 4);
    EXPECT_FALSE(WritePng((dir.Path() / "a.png").string(), px, 5, 4, error));
    // The buffer holds 4 x 4 x 4 = 64 bytes, while a 5 x 4 image needs 5 x 4 x 4 = 80.
    EXPECT_NE(error.find("expected 80 bytes"), std::string::npos) << error;
    EXPECT_FALSE(WritePng((dir.Path() / "b.png").string(), px, 0, 4, error));
    // The writer does not create missing parent folders.
    EXPECT_FALSE(WritePng((dir.Path() / "no" / "such" / "dir.png").string(), px, 4, 4, error));
    EXPECT_FALSE(error.empty());

    std::vector<std::uint8_t> back;
    std::int32_t w = 0, h = 0;
    EXPECT_FALSE(ReadPng((dir.Path() / "missing.png").string(), back, w, h, error));
    const std::string junk = (dir.Path() / "junk.png").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(junk) << "not a png at all";
    EXPECT_FALSE(ReadPng(junk, back, w, h, error));
    // A truncated file.
    const std::string good = (dir.Path() / "good.png").string();
    ASSERT_TRUE(WritePng(good, Pattern(32, 32), 32, 32, error));
    std::string bytes(std::filesystem::file_size(good), '\0');
    FILE* f = std::fopen(good.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    const std::string cut = (dir.Path() / "cut.png").string();
    // Half the file still holds the whole signature and image header, so the reader gets past
    // those and must notice that pixel data is missing.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(ReadPng(cut, back, w, h, error));
}

}  // namespace
}  // namespace zt::platform
