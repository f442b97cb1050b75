#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.hpp"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The loader threads each get an arena of their own otherwise, and keep it.
    mallopt(M_ARENA_MAX, 2);
#endif
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return zt::app::RunApp(args);
}
