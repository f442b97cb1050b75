#pragma once
// Every translation key the game's code asks for. Formats take {0} and {1}, filled
// with enumeration names or card ids; fixed keys name one text of one screen.
// Screens use these constants instead of writing keys by hand, so the validator's
// list of used keys (AllGameKeys) is the same list the code draws from.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rules/core/Enums.hpp"

namespace zt::game {

struct LocalizationKey {
    // The fixed table of keys; a trailing comment names what fills {0} and {1}.
    static constexpr std::string_view RegionSummaryLocked = "UI/RegionSummary/Locked";
    static constexpr std::string_view AlbumLocked = "UI/Album/Locked";
    static constexpr std::string_view GuardianName = "Guardians/{0}";             // EGuardian
    static constexpr std::string_view LevelInfoDifficulty = "UI/LevelInfo/{0}";   // EDifficulty
    static constexpr std::string_view LevelSummaryLimit = "UI/LevelSummary/{0}";  // ELimit, counted
    static constexpr std::string_view OutOfTitle = "UI/OutOf/{0}/Title";          // ELimit
    static constexpr std::string_view OutOfBody = "UI/OutOf/{0}/Body/{1}";        // ELimit, Use|Buy
    static constexpr std::string_view OutOfConfirmButton = "UI/OutOf/ConfirmButton/{0}";  // Use|Buy
    static constexpr std::string_view BuyBoostTitle = "UI/BuyBoost/Title/{0}";            // ELimit
    static constexpr std::string_view BuyBoostBody = "UI/BuyBoost/Body/{0}";              // ELimit
    static constexpr std::string_view PillTitle = "Pill/Title/{0}";                       // card id
    static constexpr std::string_view PillDate = "Pill/Date/{0}";                         // card id
    static constexpr std::string_view PillBody = "Pill/Body/{0}";                         // card id
    static constexpr std::string_view QuizRewardBoost = "UI/Quiz/RewardBoost/{0}";        // ELimit
    static constexpr std::string_view QuizYouWonBoost = "UI/Quiz/YouWonBoost/{0}";        // ELimit
    // Counted (TranslatePlural) by the level's game-over limit.
    static constexpr std::string_view LevelPreviewText = "UI/LevelPreview/{0}";  // ELimit
    // Picture|Text, Character|Artist|Object; the translation is a format filled with
    // the correct card's title.
    static constexpr std::string_view QuizQuestion = "UI/Quiz/Question/{0}/{1}";
    static constexpr std::string_view LanguageName = "UI/Settings/Language/{0}";  // language name
    static constexpr std::string_view DialogueStatement = "Dialogue/{0}/{1}";  // tree id, line id
    static constexpr std::string_view DialogueActorName = "Dialogue/ActorName/{0}";  // EActorType
    static constexpr std::string_view RegionName = "Regions/ZT_Region_{0}";          // ERegionType

    // Words that fill the formats above.
    static constexpr std::string_view Use = "Use";
    static constexpr std::string_view Buy = "Buy";
    static constexpr std::string_view Picture = "Picture";
    static constexpr std::string_view Text = "Text";
    static constexpr std::string_view Character = "Character";
    static constexpr std::string_view Artist = "Artist";
    static constexpr std::string_view Object = "Object";
    // Card types (Types.csv) that ask the quiz question about a person.
    static constexpr std::string_view CharacterType = "Personaggio";
    static constexpr std::string_view ArtistType = "Personaggio - Artista";

    // Replaces {0}, {1}, ... with the arguments; anything else stays as written.
    static std::string Format(std::string_view pattern, std::span<const std::string_view> args);
    static std::string Format(std::string_view pattern,
                              std::initializer_list<std::string_view> args) {
        return Format(pattern, std::span<const std::string_view>(args.begin(), args.size()));
    }
    // Enumerations go in by name: Format(OutOfBody, ELimit::Moves, Use) ->
    // "UI/OutOf/Moves/Body/Use".
    template <typename... Args>
    requires(sizeof...(Args) > 0) static std::string
        Format(std::string_view pattern, const Args&... args) {
        const std::string_view items[] = {ArgText(args)...};
        return Format(pattern, std::span<const std::string_view>(items));
    }

    // "Use" when the player owns a boost of the level's kind, else "Buy".
    static std::string_view BoostAction(bool ownsBoost) { return ownsBoost ? Use : Buy; }
    // Character, Artist or Object: the quiz question's category for a card type.
    static std::string_view QuizCategory(std::string_view pillType);

private:
    template <typename E>
    requires std::is_enum_v<E>
    static std::string_view ArgText(E value) { return ToString(value); }
    static std::string_view ArgText(std::string_view text) { return text; }
    static std::string_view ArgText(const std::string& text) { return text; }
    static std::string_view ArgText(const char* text) { return text != nullptr ? text : ""; }
};

// The game's fixed interface texts, one key per text, grouped by screen.
struct UiKey {
    // Shared buttons.
    static constexpr std::string_view CommonClose = "UI/Common/Close";
    static constexpr std::string_view CommonBack = "UI/Common/Back";
    static constexpr std::string_view CommonOk = "UI/Common/Ok";
    static constexpr std::string_view CommonContinue = "UI/Common/Continue";
    static constexpr std::string_view CommonCancel = "UI/Common/Cancel";
    static constexpr std::string_view CommonNotEnoughCoinsTitle = "UI/Common/NotEnoughCoins/Title";
    static constexpr std::string_view CommonNotEnoughCoinsBody = "UI/Common/NotEnoughCoins/Body";

    // First-launch notice.
    static constexpr std::string_view NoticeTitle = "UI/Notice/Title";
    static constexpr std::string_view NoticeBody = "UI/Notice/Body";
    static constexpr std::string_view NoticeButton = "UI/Notice/Button";

    // Splash.
    static constexpr std::string_view SplashTagline = "UI/Splash/Tagline";
    static constexpr std::string_view SplashTapToStart = "UI/Splash/TapToStart";

    // Loading screen; Progress is a format filled with the whole percentage.
    static constexpr std::string_view LoadingTitle = "UI/Loading/Title";
    static constexpr std::string_view LoadingProgress = "UI/Loading/Progress";

    // Save problems told to the player; StartedFreshBody is filled with the path of
    // the damaged file that was kept aside.
    static constexpr std::string_view SaveWriteFailedTitle = "UI/Save/WriteFailed/Title";
    static constexpr std::string_view SaveWriteFailedBody = "UI/Save/WriteFailed/Body";
    static constexpr std::string_view SaveRestoredTitle = "UI/Save/Restored/Title";
    static constexpr std::string_view SaveRestoredBody = "UI/Save/Restored/Body";
    static constexpr std::string_view SaveStartedFreshTitle = "UI/Save/StartedFresh/Title";
    static constexpr std::string_view SaveStartedFreshBody = "UI/Save/StartedFresh/Body";

    // World map header, buttons and tooltips.
    static constexpr std::string_view WorldMapStars = "UI/WorldMap/Stars";
    static constexpr std::string_view WorldMapStarsTooltip = "UI/WorldMap/StarsTooltip";
    static constexpr std::string_view WorldMapRegions = "UI/WorldMap/Regions";
    static constexpr std::string_view WorldMapCoins = "UI/WorldMap/Coins";
    static constexpr std::string_view WorldMapCoinsTooltip = "UI/WorldMap/CoinsTooltip";
    static constexpr std::string_view WorldMapSettings = "UI/WorldMap/Settings";
    static constexpr std::string_view WorldMapAlbum = "UI/WorldMap/Album";
    static constexpr std::string_view WorldMapPlaces = "UI/WorldMap/Places";

    // Region popup (world map).
    static constexpr std::string_view RegionPopupEnter = "UI/RegionSummary/Enter";
    static constexpr std::string_view RegionPopupStars = "UI/RegionSummary/Stars";
    static constexpr std::string_view RegionPopupLevels = "UI/RegionSummary/Levels";
    static constexpr std::string_view RegionPopupLockedRegion = "UI/RegionSummary/LockedRegion";
    static constexpr std::string_view RegionPopupCrystal = "UI/RegionSummary/Crystal";
    static constexpr std::string_view RegionPopupTutorialHint = "UI/RegionSummary/TutorialHint";

    // Region map; LastLevelHint is counted by the stars still missing.
    static constexpr std::string_view RegionMapWorldMap = "UI/RegionMap/WorldMap";
    static constexpr std::string_view RegionMapSettings = "UI/RegionMap/Settings";
    static constexpr std::string_view RegionMapLastLevelHint = "UI/RegionMap/LastLevelHint";
    static constexpr std::string_view RegionMapLevelLocked = "UI/RegionMap/LevelLocked";

    // Level popup (region map).
    static constexpr std::string_view LevelPopupLevel = "UI/LevelPopup/Level";
    static constexpr std::string_view LevelPopupDifficulty = "UI/LevelPopup/Difficulty";
    static constexpr std::string_view LevelPopupLimit = "UI/LevelPopup/Limit";
    static constexpr std::string_view LevelPopupBoosts = "UI/LevelPopup/Boosts";
    static constexpr std::string_view LevelPopupBuyBoost = "UI/LevelPopup/BuyBoost";
    static constexpr std::string_view LevelPopupPlay = "UI/LevelPopup/Play";

    // In-level interface.
    static constexpr std::string_view HudLevel = "UI/Hud/Level";
    static constexpr std::string_view HudMoves = "UI/Hud/Moves";
    static constexpr std::string_view HudTime = "UI/Hud/Time";
    static constexpr std::string_view HudBoost = "UI/Hud/Boost";
    static constexpr std::string_view HudPause = "UI/Hud/Pause";
    static constexpr std::string_view HudNewCard = "UI/Hud/NewCard";
    static constexpr std::string_view HudOpenCard = "UI/Hud/OpenCard";

    // Pause popup.
    static constexpr std::string_view PauseTitle = "UI/Pause/Title";
    static constexpr std::string_view PauseResume = "UI/Pause/Resume";
    static constexpr std::string_view PauseRestart = "UI/Pause/Restart";
    static constexpr std::string_view PauseExit = "UI/Pause/Exit";

    // Completed popup; CrystalCaught is filled with the region's name.
    static constexpr std::string_view CompletedTitle = "UI/Completed/Title";
    static constexpr std::string_view CompletedLevel = "UI/Completed/Level";
    static constexpr std::string_view CompletedCoins = "UI/Completed/Coins";
    static constexpr std::string_view CompletedCards = "UI/Completed/Cards";
    static constexpr std::string_view CompletedNext = "UI/Completed/Next";
    static constexpr std::string_view CompletedRetry = "UI/Completed/Retry";
    static constexpr std::string_view CompletedAlbum = "UI/Completed/Album";
    static constexpr std::string_view CompletedCrystalCaught = "UI/Completed/CrystalCaught";

    // Game-over popup.
    static constexpr std::string_view GameOverTitle = "UI/GameOver/Title";
    static constexpr std::string_view GameOverLevel = "UI/GameOver/Level";
    static constexpr std::string_view GameOverNext = "UI/GameOver/Next";
    static constexpr std::string_view GameOverRetry = "UI/GameOver/Retry";

    // Out-of popup (its titles and bodies are LocalizationKey formats).
    static constexpr std::string_view OutOfGiveUp = "UI/OutOf/GiveUp";

    // Buy-boost popup (titles and bodies are LocalizationKey formats).
    static constexpr std::string_view BuyBoostConfirm = "UI/BuyBoost/Confirm";
    static constexpr std::string_view BuyBoostPrice = "UI/BuyBoost/Price";

    // Rescue quiz.
    static constexpr std::string_view QuizPreTitle = "UI/Quiz/Pre/Title";
    static constexpr std::string_view QuizPreBody = "UI/Quiz/Pre/Body";
    static constexpr std::string_view QuizTitle = "UI/Quiz/Title";
    static constexpr std::string_view QuizCorrect = "UI/Quiz/Correct";
    static constexpr std::string_view QuizWrong = "UI/Quiz/Wrong";
    static constexpr std::string_view QuizCongratulations = "UI/Quiz/Congratulations";

    // Card popup and picture credits.
    static constexpr std::string_view CardPrevious = "UI/Card/Previous";
    static constexpr std::string_view CardNext = "UI/Card/Next";
    static constexpr std::string_view CardPlace = "UI/Card/Place";
    static constexpr std::string_view CardAddToAlbum = "UI/Card/AddToAlbum";
    static constexpr std::string_view CardNone = "UI/Card/None";
    static constexpr std::string_view SourcesTitle = "UI/Sources/Title";
    static constexpr std::string_view SourcesRegion = "UI/Sources/Region";
    static constexpr std::string_view SourcesPlace = "UI/Sources/Place";
    static constexpr std::string_view SourcesCard = "UI/Sources/Card";
    static constexpr std::string_view SourcesSource = "UI/Sources/Source";
    static constexpr std::string_view SourcesReadMore = "UI/Sources/ReadMore";
    static constexpr std::string_view SourcesPrevious = "UI/Sources/Previous";
    static constexpr std::string_view SourcesNext = "UI/Sources/Next";

    // Album; Collected is counted by the cards in total, filled with the cards
    // unlocked and the total. BuyBoostPrice is counted by the price in coins.
    static constexpr std::string_view AlbumTitle = "UI/Album/Title";
    static constexpr std::string_view AlbumCollected = "UI/Album/Collected";
    static constexpr std::string_view AlbumItaly = "UI/Album/Italy";
    static constexpr std::string_view AlbumChooseRegion = "UI/Album/ChooseRegion";
    static constexpr std::string_view AlbumOpenRegion = "UI/Album/OpenRegion";
    static constexpr std::string_view AlbumRegionLocked = "UI/Album/RegionLocked";
    static constexpr std::string_view AlbumSources = "UI/Album/Sources";
    static constexpr std::string_view AlbumWebsite = "UI/Album/Website";

    // Settings popup (language names are the LanguageName format).
    static constexpr std::string_view SettingsTitle = "UI/Settings/Title";
    static constexpr std::string_view SettingsEffects = "UI/Settings/Effects";
    static constexpr std::string_view SettingsMusic = "UI/Settings/Music";
    static constexpr std::string_view SettingsQuality = "UI/Settings/Quality";
    static constexpr std::string_view SettingsAnimation = "UI/Settings/Animation";
    static constexpr std::string_view SettingsLanguage = "UI/Settings/Language";
    static constexpr std::string_view SettingsOn = "UI/Settings/On";
    static constexpr std::string_view SettingsOff = "UI/Settings/Off";
    static constexpr std::string_view SettingsCredits = "UI/Settings/Credits";
    static constexpr std::string_view SettingsStory = "UI/Settings/Story";

    // Credits screen and popup.
    static constexpr std::string_view CreditsTitle = "UI/Credits/Title";
    static constexpr std::string_view CreditsThanks = "UI/Credits/Thanks";

    // Dialogues and cinematics.
    static constexpr std::string_view DialogueSkip = "UI/Dialogue/Skip";
    static constexpr std::string_view DialogueContinue = "UI/Dialogue/Continue";
    static constexpr std::string_view CinematicSkip = "UI/Cinematic/Skip";

    // The banner a level opens with.
    static constexpr std::string_view LevelPreviewPlay = "UI/LevelPreview/Play";
    static constexpr std::string_view LevelPreviewTimed = "UI/LevelPreview/Timed";

    // Every key above, in declaration order.
    static std::span<const std::string_view> All();
};

// Every key the game's code can ask for: the fixed keys and every format expanded
// for every value it is used with (region and actor names included). `languages`
// are the enabled languages (the translation table's columns), whose names the
// settings popup shows. Keys named by content (cards, level names, dialogue lines,
// credits) are not here.
std::vector<std::string> AllGameKeys(std::span<const std::string> languages);

}  // namespace zt::game
