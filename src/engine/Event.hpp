#pragma once
// One multicast event type for every layer.
#include "base/Event.hpp"

namespace zt::engine {
using zt::Connection;
using zt::Event;
}  // namespace zt::engine
