#pragma once
// Which addresses from the content the game hands to a browser: absolute
// http or https ones with a host, nothing a shell or a terminal could read as
// more than an address (they go to the browser by argv, never a shell, and this
// keeps a damaged table from smuggling options or commands anyway).

#include <string_view>

namespace zt {

inline constexpr std::size_t kMaxWebLinkLength = 2048;

bool IsOpenableWebLink(std::string_view url);

}  // namespace zt
