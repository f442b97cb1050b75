#include "base/TextFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zt {

bool ReadTextFile(const std::string& path, std::string& out, ContentErrors& errors) {
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        const int code = errno;
        errors.push_back(
            {path, 0,
             std::string("cannot read: ") + (code != 0 ? std::strerror(code) : "cannot open")});
        return false;
    }
    std::string text;
    char buffer[1 << 14];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
    if (std::ferror(file.get()) != 0) {
        // A folder opens fine on Linux and fails only here.
        const int code = errno;
        errors.push_back(
            {path, 0,
             std::string("cannot read: ") + (code != 0 ? std::strerror(code) : "read error")});
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace zt
