/*
 * Writes and reads RGBA8 images through libpng's simplified API, where a zero result means failure
 * and the reason stands in the image's message. WritePng checks the size and the byte count before
 * it touches the disk. ReadPng works in two stages, header first and pixels second, so that the
 * dimensions are checked before the pixel buffer is allocated.
 */
#include "platform/headless/PngWriter.hpp"

#include <png.h>

#include <cstdio>

namespace zt::platform {
namespace {

// libpng's simplified API reports errors in the image instead of longjmp-ing
// through our frames, which keeps C++ destructors safe.
png_image NewImage() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

// At this limit a row is 32768 * 4 = 131072 components, so the stride passed to libpng stays far
// inside an int.
constexpr std::int32_t kMaxSide = 1 << 15;

}  // namespace

bool WritePng(const std::string& path, std::span<const std::uint8_t> rgba, std::int32_t width,
              std::int32_t height, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = path + ": bad image size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (rgba.size() != bytes) {
        error = path + ": expected " + std::to_string(bytes) + " bytes of pixels, got " +
                std::to_string(rgba.size());
        return false;
    }
    png_image image = NewImage();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        // Removes what the failed write left at the path, so that a truncated file is not taken
        // for a result.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, std::int32_t& width,
             std::int32_t& height, std::string& error) {
    png_image image = NewImage();
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        error = path + ": bad image size";
        png_image_free(&image);
        return false;
    }
    // The first stage filled in the file's own format; overwriting it before the second stage is
    // what makes libpng convert to RGBA8.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4u, 0);
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        // Drops half-decoded pixels. The caller's width and height are still untouched, as they
        // are assigned only on success.
        rgba.clear();
        return false;
    }
    width = static_cast<std::int32_t>(image.width);
    height = static_cast<std::int32_t>(image.height);
    return true;
}

}  // namespace zt::platform
