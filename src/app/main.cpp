/*
 * Passes the arguments after argv[0] to RunApp and returns its result.
 */
#include <string>
#include <vector>

#include "app/App.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return zt::app::RunApp(args);
}
