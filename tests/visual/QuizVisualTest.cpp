// The quiz popup drawn offscreen at 1080 x 1920 over a plain backdrop, with
// picture and with text answers in each language, after a wrong answer, on
// its congratulations page and with the hint hand; and the card preview
// mid-countdown. Saved under artifacts/ (quiz-*.png, preview-countdown.png)
// and checked: every text has glyphs and fits, nothing leaves the panel, the
// answers show their cards.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "VisualTestKit.hpp"
#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/cards/PillPreviewButton.hpp"
#include "game/cards/QuizAnswer.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/cards/QuizPopupBuilder.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIObject.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/TableImport.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using namespace visual;

// Turns the shipped tables into quiz questions, puts them to a real popup on a fresh engine loop,
// steps that loop by fixed frames and examines the picture it draws. QuizContent supplies the
// cards and must be loaded before a QuizScreen is made; it must also outlive that screen, whose
// context points at its localization. The parameterised tests share one content and so one current
// language, which each test sets before it builds a popup. Their pictures all go through
// CheckTexts.
const Color kBackdrop = Color::Rgb(74, 110, 92);  // a level's board stands behind it

// Binary mode keeps the line endings as they are stored. A file that can't be opened gives an
// empty text, with no error from here.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Popups are handed pointers into this object, so it has to stay in place for as long as they use
// them.
struct QuizContent {
    engine::Localization localization;
    GeneralSettings settings;
    std::vector<PillData> pills;
    std::optional<WorldMap> map;
    CardPlaces places;
    ContentErrors errors;

    // Each loader stands before "&& ok", so it runs even after an earlier one failed and the
    // errors of all tables are gathered in one go.
    bool Load() {
        bool ok = localization.LoadFromFile(DataPath("Localization.csv"), errors);
        ok = LoadGeneralSettings(DataPath("GeneralSettings.json"), settings, errors) && ok;
        ok = ImportPills(ReadText(DataPath("Pills.csv")), "Pills.csv", pills, errors) && ok;
        ok = CardPlaces::Load(DataPath("Pills.csv"), places, errors) && ok;
        map = WorldMap::Load(DataPath("map/italy.json"), errors);
        return ok && map.has_value();
    }
    // The map may be absent after a failed load, and is then passed as null. The other two
    // pointers are to members of this object.
    CardPictureSource Pictures() const { return {map ? &*map : nullptr, &places, &settings}; }

    // A card of the type with three others of its type and guardian, from other
    // regions first so the pictures differ.
    QuizQuestion Question(const std::string& id) const {
        QuizQuestion q;
        // The right card has to be known first: the passes below compare type, guardian and region
        // with it.
        for (const PillData& p : pills) {
            if (p.id == id) q.correct = p;
        }
        // Pass 0 takes cards from other regions, pass 1 fills up from the same region. With two
        // matches elsewhere, pass 0 adds both and pass 1 adds one more. A row fits only one of the
        // passes, so it is not taken twice; the list can still end with fewer than three.
        for (int pass = 0; pass < 2; ++pass) {
            for (const PillData& p : pills) {
                const bool otherRegion = p.region != q.correct.region;
                if (q.wrong.size() < 3 && p.id != id && p.pillType == q.correct.pillType &&
                    p.guardian == q.correct.guardian && otherRegion == (pass == 0))
                    q.wrong.push_back(p);
            }
        }
        return q;
    }
};

// The loop owns the scene; canvas and root only point into it.
struct QuizScreen {
    engine::EngineLoop loop;
    Offscreen view;
    ui::UiCanvas* canvas = nullptr;
    engine::Node* root = nullptr;
    ScreenContext context;

    explicit QuizScreen(QuizContent& content) {
        // A fixed seed gives the loop's random source the same sequence on each run, so draws from
        // it don't change the pictures.
        loop.GetRandom().Seed(11);
        root = &loop.Scenes().CreateScene("Level").CreateNode("Canvas");
        canvas = &root->AddComponent<ui::UiCanvas>();
        canvas->SetTextShaper(&view.shaper);
        canvas->SetScreenSize(kWidth, kHeight);
        context.localization = &content.localization;
    }
    void Run(float seconds) {
        // 1/32 is exact in binary, so t gathers no rounding error. Part frames round up: Run(1.0f)
        // makes 32 frames, Run(0.6f) makes 20 and Run(0.05f) makes 2.
        for (float t = 0; t < seconds; t += 1.0f / 32.0f) loop.Frame(1.0f / 32.0f);
    }
    Picture Shot() { return view.Shot(loop, kBackdrop); }
};

class QuizVisual : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        content_ = std::make_unique<QuizContent>();
        // ADD_FAILURE doesn't stop the run, so each gathered error is reported, not just the
        // first.
        if (!content_->Load()) {
            for (const auto& e : content_->errors) ADD_FAILURE() << e.ToString();
        }
    }
    static void TearDownTestSuite() { content_.reset(); }

    // Texts that must read whole: glyphs for every character, inside their box.
    void CheckTexts(QuizScreen& screen, QuizPopup& popup, const Picture& p,
                    const std::string& what) {
        std::vector<ui::Label*> labels;
        popup.GetNode().GetComponentsInChildren(labels);
        for (ui::Label* label : labels) {
            // An empty label draws nothing and would fail the ink check below.
            if (label->Text().empty()) continue;
            EXPECT_TRUE(screen.view.HasGlyphs(*label))
                << what << " " << label->GetNode().Name() << ": " << label->Text();
            EXPECT_FALSE(label->IsOverflowing())
                << what << " " << label->GetNode().Name() << ": " << label->Text();
            // A text can have its glyphs and fit its box and still be hidden or covered, so the
            // picture itself is asked too.
            EXPECT_GT(InkIn(p, label->GetRectTransform().CanvasBounds()), 30)
                << what << ": no ink in " << label->GetNode().Name();
        }
        EXPECT_EQ(DrawnOutside(p, QuizLayout::kPanel, 4), 0) << what << ": drawn outside the panel";
    }

    static std::unique_ptr<QuizContent> content_;
};
std::unique_ptr<QuizContent> QuizVisual::content_;

TEST_P(QuizVisual, PictureAndTextAnswers) {
    const std::string language = GetParam();
    QuizContent& content = *content_;
    // The localization still holds the language of the test before, so it is replaced before the
    // popup is built.
    ASSERT_TRUE(content.localization.SetCurrentLanguage(language));
    struct Case {
        const char* name;
        const char* card;
        QuizAnswerKind kind;
        ELimit limit;
    };
    // Titian (an artist) with pictures; the Scrovegni Chapel (a work) with titles.
    for (const Case c : {Case{"pictures", "0002", QuizAnswerKind::Picture, ELimit::Moves},
                         Case{"texts", "0001", QuizAnswerKind::Text, ELimit::Time}}) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so the second popup isn't drawn over the first.
        QuizScreen screen(content);
        QuizPopup& popup = BuildQuizPopup(*screen.root, screen.context);
        popup.SetPictureSource(content.Pictures());
        // The lambda is called on the spot, which lets q be const once its kind and limit are set.
        const QuizQuestion q = [&] {
            QuizQuestion made = content.Question(c.card);
            made.kind = c.kind;
            made.limit = c.limit;
            return made;
        }();
        // Question may find fewer than three wrong cards; stop here instead of judging a popup
        // with too few answers.
        ASSERT_EQ(q.wrong.size(), 3u);
        popup.Ask(q, nullptr);
        screen.Run(1.0f);
        const Picture p = screen.Shot();
        SavePicture(p, std::string("quiz-") + c.name + "-" + language + ".png");
        CheckTexts(screen, popup, p, std::string(c.name) + " " + language);
        for (QuizAnswer* a : popup.Answers()) {
            const engine::Rect box = ui::RectTransform::Of(a->GetNode()).CanvasBounds();
            // The box is cut by 20 on each side, so its edge doesn't count as content: a 300 x 200
            // answer is measured over 260 x 160.
            EXPECT_GT(InkIn(p, {box.x + 20, box.y + 20, box.w - 40, box.h - 40}), 200)
                << "answer " << a->Index() << " shows nothing";
            // Ink could come from something other than the picture, so the answer is also asked
            // directly.
            if (c.kind == QuizAnswerKind::Picture) {
                EXPECT_TRUE(a->picture.Get()->HasPicture()) << a->GetPillData().id;
            }
        }
    }
}

TEST_P(QuizVisual, FeedbackCongratulationsAndHintHand) {
    const std::string language = GetParam();
    QuizContent& content = *content_;
    ASSERT_TRUE(content.localization.SetCurrentLanguage(language));
    QuizScreen screen(content);
    QuizPopup& popup = BuildQuizPopup(*screen.root, screen.context);
    popup.SetPictureSource(content.Pictures());

    // The first quiz with its hint hand on the right answer.
    QuizQuestion q = content.Question("0007");
    q.kind = QuizAnswerKind::Text;
    q.firstQuiz = true;
    popup.Ask(q, nullptr);
    screen.Run(0.6f);
    // The hints are asked for directly once the popup has run 20 frames; two more frames pass
    // before the picture.
    popup.ShowHints();
    screen.Run(0.05f);
    Picture p = screen.Shot();
    SavePicture(p, "quiz-hint-" + language + ".png");
    CheckTexts(screen, popup, p, "hint " + language);

    // A later quiz answered wrong: both marks and colours.
    q.firstQuiz = false;
    // The same cards go back to the same popup, so this also covers asking again without
    // rebuilding it.
    q.kind = QuizAnswerKind::Picture;
    popup.Ask(q, nullptr);
    screen.Run(0.6f);
    for (QuizAnswer* a : popup.Answers()) {
        if (!a->IsCorrect()) {
            a->OnPressed();
            // One wrong press only; the loop would otherwise press the other wrong answers too.
            break;
        }
    }
    screen.Run(0.5f);
    p = screen.Shot();
    SavePicture(p, "quiz-wrong-" + language + ".png");
    CheckTexts(screen, popup, p, "wrong " + language);

    // And one answered right, on its congratulations page.
    popup.Ask(q, nullptr);
    screen.Run(0.6f);
    for (QuizAnswer* a : popup.Answers()) {
        if (a->IsCorrect()) a->OnPressed();
    }
    screen.Run(3.5f);
    // Without this the picture might still show the question, and CheckTexts could pass on the
    // wrong page.
    ASSERT_TRUE(popup.congratulationsBody.Get()->ActiveInHierarchy());
    p = screen.Shot();
    SavePicture(p, "quiz-won-" + language + ".png");
    CheckTexts(screen, popup, p, "won " + language);
}

// The generator puts the language into the test's name, as in
// Languages/QuizVisual.PictureAndTextAnswers/Arabic. Such names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, QuizVisual, ::testing::Values("English", "Italian", "Arabic"),
                         [](const auto& language) { return std::string(language.param); });

TEST(PreviewVisual, MidCountdown) {
    // The shared content belongs to the QuizVisual suite, so this test loads its own.
    QuizContent content;
    ASSERT_TRUE(content.Load());
    QuizScreen screen(content);
    PillPreviewButton& preview = BuildPillPreview(*screen.root, nullptr);
    preview.Init(content.pills.at(0), &content.localization, content.Pictures(), 3);
    preview.uiObject.Get()->Show();
    screen.Run(0.5f);
    preview.StartPillTimer();
    // 48 frames of 1/32 make exactly 1.5 s, half of the countdown from 3; the 1.5 left reads as
    // "2".
    screen.Run(1.5f);  // "2", its ring half full
    EXPECT_EQ(preview.timerText.Get()->Text(), "2");
    // The tolerance is wider than one frame's 0.031 s, so a frame more or less doesn't matter.
    EXPECT_NEAR(preview.Fill(), 0.5f, 0.05f);
    const Picture p = screen.Shot();
    SavePicture(p, "preview-countdown.png");
    const engine::Rect box = preview.GetRectTransform().CanvasBounds();
    EXPECT_GT(InkIn(p, box), 2000);
    EXPECT_TRUE(screen.view.HasGlyphs(*preview.pillTitle.Get()));
    EXPECT_FALSE(preview.pillTitle.Get()->IsOverflowing());
}

}  // namespace
}  // namespace zt::game
