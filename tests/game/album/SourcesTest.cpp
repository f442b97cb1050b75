// The sources list pairs cards with their sources by position, only as far as
// the shorter list goes; only plain web links of sources that are not stock
// photos are offered.

#include <gtest/gtest.h>

#include "game/album/SourcesPopup.hpp"

namespace zt::game {
namespace {

PillData Card(std::string id, ERegionType region) {
    PillData p;
    p.id = std::move(id);
    p.region = region;
    return p;
}

TEST(Sources, TheWalkStopsAtTheShorterListAndSkipsEmptySources) {
    PillsTable pills{{Card("1", ERegionType::Veneto), Card("2", ERegionType::Lazio),
                      Card("3", ERegionType::Veneto), Card("4", ERegionType::Veneto)}};
    PillsSource sources{{{"1", "Zentaro illustration", "https://a.org"},
                         {"2", "Zentaro illustration", "https://b.org"},
                         {"3", "", ""}}};
    const auto veneto = SourceEntries(pills, sources, ERegionType::Veneto);
    ASSERT_EQ(veneto.size(), 1u);  // 3 has no source, 4 is past the sources
    EXPECT_EQ(veneto[0].pill.id, "1");
    EXPECT_EQ(veneto[0].source.url, "https://a.org");
    ASSERT_EQ(SourceEntries(pills, sources, ERegionType::Lazio).size(), 1u);
    EXPECT_TRUE(SourceEntries(pills, {}, ERegionType::Veneto).empty());
}

TEST(Sources, OnlyPlainWebLinksOfOurOwnSourcesAreOffered) {
    struct Case {
        PillSource source;
        bool link;
    };
    const Case cases[] = {
        {{"1", "Zentaro illustration", "https://en.wikipedia.org/wiki/Titian"}, true},
        {{"1", "iStockPhoto", "https://www.istockphoto.com/x"}, false},
        {{"1", "Alamy", "https://www.alamy.com/x"}, false},
        {{"1", "Alamay", "https://www.alamy.com/x"}, false},
        {{"1", "Zentaro illustration", ""}, false},
        {{"1", "Zentaro illustration", "javascript:alert(1)"}, false},
        {{"1", "Zentaro illustration", "wiki/Titian"}, false},
        {{"1", "Zentaro illustration", "https://x.org/;xdg-open file:///etc"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasLink(c.source), c.link) << c.source.url;
}

}  // namespace
}  // namespace zt::game
