#pragma once
// PNG files of RGBA8 images (screenshots, visual test artefacts, generated maps).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zt::platform {

// Writes straight-alpha RGBA8 rows, top row first. False (with `error` set) when
// the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, std::span<const std::uint8_t> rgba, std::int32_t width,
              std::int32_t height, std::string& error);

// Reads any PNG as RGBA8; false (with `error` set) for a missing or broken file.
bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, std::int32_t& width,
             std::int32_t& height, std::string& error);

}  // namespace zt::platform
