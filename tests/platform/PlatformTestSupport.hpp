#pragma once
// Helpers shared by the platform tests: pixels of a software-rendered image and
// fresh temporary folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zt::platform::test {

using Rgba = std::array<int, 4>;

inline Rgba PixelAt(std::span<const std::uint8_t> image, std::int32_t width, std::int32_t x,
                    std::int32_t y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4u;
    return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

// A folder of its own under the system temp dir, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zt-platform-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zt::platform::test
