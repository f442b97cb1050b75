// zentaro-icon OUTDIR: writes zentaro-48.png, zentaro-128.png, zentaro-256.png
// and zentaro.svg, the icon the desktop entry names.

#include <fstream>
#include <iostream>
#include <string>

#include "IconArt.hpp"
#include "platform/headless/PngWriter.hpp"

int main(int argc, char** argv) {
    // A wrong call returns 2, while a file that cannot be written returns 1.
    if (argc != 2) {
        std::cerr << "usage: zentaro-icon OUTDIR\n";
        return 2;
    }
    const std::string folder = argv[1];
    const auto art = zt::icon::IconArt();
    // Each size is drawn from the shapes themselves, not resized from another. The first failure
    // ends the run and keeps the files already written.
    for (const int size : {48, 128, 256}) {
        const std::string path = folder + "/zentaro-" + std::to_string(size) + ".png";
        std::string error;
        if (!zt::platform::WritePng(path, zt::icon::IconPixels(art, size), size, size, error)) {
            std::cerr << "zentaro-icon: " << path << ": " << error << "\n";
            return 1;
        }
    }
    const std::string svgPath = folder + "/zentaro.svg";
    std::ofstream svg(svgPath);
    svg << zt::icon::IconSvg(art);
    // Flushing pushes the buffered text out, so this one check catches a failed open as well as a
    // failed write.
    if (!svg.flush()) {
        std::cerr << "zentaro-icon: " << svgPath << ": could not be written\n";
        return 1;
    }
    return 0;
}
