/*
 * Accepts an address only if it passes the length limit, the scheme, a scan of its bytes and a
 * look at its host. Nothing is repaired, so one refused byte turns down the whole address.
 */
#include "base/WebLink.hpp"

namespace zt {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool Refused(unsigned char c) {
    if (c <= 0x20 || c == 0x7F) return true;  // spaces and control characters
    switch (c) {
        case '"':
        case '\'':
        case '`':
        case '\\':
        case '$':
        case ';':
        case '|':
        case '&':
        case '<':
        case '>':
        case '{':
        case '}':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsOpenableWebLink(std::string_view url) {
    if (url.empty() || url.size() > kMaxWebLinkLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    for (const char c : url) {
        if (Refused(static_cast<unsigned char>(c))) return false;
    }
    // A host comes first: "https:///path" or "https://?q" names no place.
    const std::size_t end = rest.find_first_of("/?#");
    // With no path, query or fragment `end` is npos and the host is all of `rest`.
    const std::string_view host = rest.substr(0, end);
    // A leading '-' could read as an option, and text before an '@' is user information that can
    // pass for the host.
    return !host.empty() && host.front() != '-' && host.find('@') == std::string_view::npos;
}

}  // namespace zt
