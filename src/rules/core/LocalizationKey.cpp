/*
 * Builds translation keys. Format fills the placeholders of a pattern, and AllGameKeys runs the
 * patterns over the enumeration values, words and languages they are used with, after the fixed
 * keys that UiKey::All exposes from one table. Both lists are kept by hand: a new UiKey constant
 * needs an entry in the table and a new format needs a step in AllGameKeys. Forgetting either
 * still compiles, and the key is then just absent from the result.
 */
#include "rules/core/LocalizationKey.hpp"

#include <array>
#include <cstddef>

#include "rules/core/GeneralSettings.hpp"

namespace zt::game {
namespace {

// The entries are views of string literals, so the span that UiKey::All returns stays valid for
// the whole run.
constexpr std::string_view kUiKeys[] = {
    UiKey::CommonClose,
    UiKey::CommonBack,
    UiKey::CommonOk,
    UiKey::CommonContinue,
    UiKey::CommonCancel,
    UiKey::CommonNotEnoughCoinsTitle,
    UiKey::CommonNotEnoughCoinsBody,
    UiKey::NoticeTitle,
    UiKey::NoticeBody,
    UiKey::NoticeButton,
    UiKey::SplashTagline,
    UiKey::SplashTapToStart,
    UiKey::LoadingTitle,
    UiKey::LoadingProgress,
    UiKey::SaveWriteFailedTitle,
    UiKey::SaveWriteFailedBody,
    UiKey::SaveRestoredTitle,
    UiKey::SaveRestoredBody,
    UiKey::SaveStartedFreshTitle,
    UiKey::SaveStartedFreshBody,
    UiKey::WorldMapStars,
    UiKey::WorldMapStarsTooltip,
    UiKey::WorldMapRegions,
    UiKey::WorldMapCoins,
    UiKey::WorldMapCoinsTooltip,
    UiKey::WorldMapSettings,
    UiKey::WorldMapAlbum,
    UiKey::WorldMapPlaces,
    UiKey::RegionPopupEnter,
    UiKey::RegionPopupStars,
    UiKey::RegionPopupLevels,
    UiKey::RegionPopupLockedRegion,
    UiKey::RegionPopupCrystal,
    UiKey::RegionPopupTutorialHint,
    UiKey::RegionMapWorldMap,
    UiKey::RegionMapSettings,
    UiKey::RegionMapLastLevelHint,
    UiKey::RegionMapLevelLocked,
    UiKey::LevelPopupLevel,
    UiKey::LevelPopupDifficulty,
    UiKey::LevelPopupLimit,
    UiKey::LevelPopupBoosts,
    UiKey::LevelPopupBuyBoost,
    UiKey::LevelPopupPlay,
    UiKey::HudLevel,
    UiKey::HudMoves,
    UiKey::HudTime,
    UiKey::HudBoost,
    UiKey::HudPause,
    UiKey::HudNewCard,
    UiKey::HudOpenCard,
    UiKey::PauseTitle,
    UiKey::PauseResume,
    UiKey::PauseRestart,
    UiKey::PauseExit,
    UiKey::CompletedTitle,
    UiKey::CompletedLevel,
    UiKey::CompletedCoins,
    UiKey::CompletedCards,
    UiKey::CompletedNext,
    UiKey::CompletedRetry,
    UiKey::CompletedAlbum,
    UiKey::CompletedCrystalCaught,
    UiKey::GameOverTitle,
    UiKey::GameOverLevel,
    UiKey::GameOverNext,
    UiKey::GameOverRetry,
    UiKey::OutOfGiveUp,
    UiKey::BuyBoostConfirm,
    UiKey::BuyBoostPrice,
    UiKey::QuizPreTitle,
    UiKey::QuizPreBody,
    UiKey::QuizTitle,
    UiKey::QuizCorrect,
    UiKey::QuizWrong,
    UiKey::QuizCongratulations,
    UiKey::CardPrevious,
    UiKey::CardNext,
    UiKey::CardPlace,
    UiKey::CardAddToAlbum,
    UiKey::CardNone,
    UiKey::SourcesTitle,
    UiKey::SourcesRegion,
    UiKey::SourcesPlace,
    UiKey::SourcesCard,
    UiKey::SourcesSource,
    UiKey::SourcesReadMore,
    UiKey::SourcesPrevious,
    UiKey::SourcesNext,
    UiKey::AlbumTitle,
    UiKey::AlbumCollected,
    UiKey::AlbumItaly,
    UiKey::AlbumChooseRegion,
    UiKey::AlbumOpenRegion,
    UiKey::AlbumRegionLocked,
    UiKey::AlbumSources,
    UiKey::AlbumWebsite,
    UiKey::SettingsTitle,
    UiKey::SettingsEffects,
    UiKey::SettingsMusic,
    UiKey::SettingsQuality,
    UiKey::SettingsAnimation,
    UiKey::SettingsLanguage,
    UiKey::SettingsOn,
    UiKey::SettingsOff,
    UiKey::SettingsCredits,
    UiKey::SettingsStory,
    UiKey::CreditsTitle,
    UiKey::CreditsThanks,
    UiKey::DialogueSkip,
    UiKey::DialogueContinue,
    UiKey::CinematicSkip,
    UiKey::LevelPreviewPlay,
    UiKey::LevelPreviewTimed,
};

// Adds one key per enumerator, in number order: GuardianName with EGuardian gives five, from
// "Guardians/Art" to "Guardians/Nature". The pattern may use {0} alone, since a {1} would find no
// argument and stay in the key.
template <typename E>
void AddForEach(std::vector<std::string>& out, std::string_view pattern) {
    for (const E value : AllValues<E>()) out.push_back(LocalizationKey::Format(pattern, value));
}

}  // namespace

// Makes a single pass from left to right. Inserted arguments are not scanned again, so an argument
// that itself contains "{0}" comes out unchanged. A placeholder may appear twice or out of order.
std::string LocalizationKey::Format(std::string_view pattern,
                                    std::span<const std::string_view> args) {
    std::string out;
    // The 16 extra characters are room for the arguments; a longer result just grows the string.
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most three digits, which keeps the index at 999 or below and free of
            // overflow. In "{1234}" it stops at the 4, finds no closing brace there, and the text
            // is copied as it stands.
            while (j < pattern.size() && j < i + 4 && pattern[j] >= '0' && pattern[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            // A placeholder needs a digit, a closing brace and an argument with that index. "{}",
            // "{x}", an unclosed "{0" and "{2}" with two arguments all fail here and are copied.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // After a failed placeholder only the "{" is copied and the scan goes on right behind it,
        // so "{{0}" with the argument "Art" gives "{Art".
        out.push_back(pattern[i++]);
    }
    return out;
}

// Compares the whole text, letter case included, so the artist type is not mistaken for the
// character type that it begins with. Any other type, an empty one included, counts as Object.
std::string_view LocalizationKey::QuizCategory(std::string_view pillType) {
    if (pillType == CharacterType) return Character;
    if (pillType == ArtistType) return Artist;
    return Object;
}

std::span<const std::string_view> UiKey::All() {
    return kUiKeys;
}

// The result owns its strings and is neither sorted nor cleared of duplicates; a language listed
// twice gives its key twice.
std::vector<std::string> AllGameKeys(std::span<const std::string> languages) {
    using K = LocalizationKey;
    std::vector<std::string> out;
    for (const std::string_view key : UiKey::All()) out.emplace_back(key);
    // These two have no placeholder but belong to LocalizationKey, so UiKey::All does not bring
    // them in.
    out.emplace_back(K::RegionSummaryLocked);
    out.emplace_back(K::AlbumLocked);

    AddForEach<EGuardian>(out, K::GuardianName);
    AddForEach<EDifficulty>(out, K::LevelInfoDifficulty);
    AddForEach<ELimit>(out, K::LevelSummaryLimit);
    AddForEach<ELimit>(out, K::OutOfTitle);
    // Two limits times two actions give four keys, from "UI/OutOf/Time/Body/Use" to
    // "UI/OutOf/Moves/Body/Buy".
    for (const ELimit limit : AllValues<ELimit>()) {
        for (const std::string_view action : {K::Use, K::Buy}) {
            out.push_back(K::Format(K::OutOfBody, limit, action));
        }
    }
    for (const std::string_view action : {K::Use, K::Buy}) {
        out.push_back(K::Format(K::OutOfConfirmButton, action));
    }
    AddForEach<ELimit>(out, K::BuyBoostTitle);
    AddForEach<ELimit>(out, K::BuyBoostBody);
    AddForEach<ELimit>(out, K::QuizRewardBoost);
    AddForEach<ELimit>(out, K::QuizYouWonBoost);
    AddForEach<ELimit>(out, K::LevelPreviewText);
    // Two kinds times three categories give six keys, the first being
    // "UI/Quiz/Question/Picture/Character". The categories are the three results QuizCategory can
    // return.
    for (const std::string_view kind : {K::Picture, K::Text}) {
        for (const std::string_view category : {K::Character, K::Artist, K::Object}) {
            out.push_back(K::Format(K::QuizQuestion, kind, category));
        }
    }
    // The name goes into the key exactly as given, letter case included. An empty span adds
    // nothing.
    for (const std::string& language : languages) {
        out.push_back(K::Format(K::LanguageName, language));
    }
    for (const EActorType actor : AllValues<EActorType>()) {
        // Nobody speaks as None; it only marks an empty portrait.
        if (actor != EActorType::None) out.push_back(K::Format(K::DialogueActorName, actor));
    }
    // Gives 20 keys, from "Regions/ZT_Region_Veneto" to "Regions/ZT_Region_Lazio"; renaming an
    // entry in the EnumNames table changes its key as well.
    AddForEach<ERegionType>(out, K::RegionName);
    return out;
}

}  // namespace zt::game
