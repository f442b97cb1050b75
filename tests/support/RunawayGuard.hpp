#pragma once
// A shell prefix for running one of our programs on input that, were it
// mishandled, would grow or block without end: the run is stopped by the
// guard (a memory cap and a timeout), never by the machine running out.

#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_UNDER_ASAN 1
#endif
#endif

namespace zt::testsupport {

inline std::string RunawayGuard() {
#ifdef ZT_UNDER_ASAN
    // ASan reserves terabytes of address space: only the timeout applies.
    return "timeout -s KILL 60 ";
#else
    return "ulimit -v 4194304; timeout -s KILL 60 ";
#endif
}

}  // namespace zt::testsupport
