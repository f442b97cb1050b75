/*
 * Runs a table of addresses through IsOpenableWebLink and compares each verdict: http and https
 * addresses with a host pass, in either letter case and with percent escapes, parentheses, a query
 * or a fragment, while other schemes, missing hosts, user names, whitespace and shell characters
 * are refused.
 */
#include "base/WebLink.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TEST(WebLink, OnlyPlainAbsoluteWebAddressesAreOpenable) {
    struct Case {
        std::string url;
        bool openable;
    };
    // The last address is too long whatever its prefix, because its path alone holds
    // kMaxWebLinkLength letters.
    const Case cases[] = {
        {"https://en.wikipedia.org/wiki/Scrovegni_Chapel", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/a?b=c#d", true},
        {"https://en.wikipedia.org/wiki/Mole_Antonelliana_(Turin)", true},
        {"https://en.wikipedia.org/wiki/Caff%C3%A8", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"//example.org/path", false},
        {"wiki/Titian", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://-n.example.org", false},
        {"https://user@evil.example", false},
        {"https://example.org/a b", false},
        {"https://example.org/a\nb", false},
        {"https://example.org/;rm -rf ~", false},
        {"https://example.org/$(id)", false},
        {"https://example.org/`id`", false},
        {"https://example.org/a|b", false},
        {"https://example.org/a&b", false},
        {"https://example.org/'quoted'", false},
        {"https://example.org/a\\b", false},
        {"https://example.org/" + std::string(kMaxWebLinkLength, 'a'), false},
    };
    // EXPECT lets the remaining rows run after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(IsOpenableWebLink(c.url), c.openable) << c.url;
}

}  // namespace
}  // namespace zt
