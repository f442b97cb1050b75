#pragma once
// The first-launch notice. Shown once: the "Disclaimer" preference is stored
// before the notice appears, so quitting during it skips it next time. Then (or
// at once, on later launches) the splash scene loads.

#include <string>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"

namespace zt::engine::ui {
class CanvasGroup;
class Image;
class Label;
class UiCanvas;
}  // namespace zt::engine::ui

namespace zt::game {

class Preferences;

class Preloading final : public engine::Component {
public:
    static constexpr float kNoticeTime = 3.0f;

    Preferences* preferences = nullptr;
    std::string systemLanguage;
    engine::Handle<engine::ui::CanvasGroup> disclaimer;
    engine::Handle<engine::ui::Label> logoText;  // the commissioning body, by language
    engine::Handle<engine::ui::Label> titleText, bodyText, hintText;
    engine::Handle<engine::ui::Image> waitBar;  // fills while the notice waits its time
    engine::Handle<engine::ui::UiCanvas> canvas;

    void LoadSplash();
    bool NoticeShown() const { return shown_; }

protected:
    void Awake() override;

private:
    engine::Routine NoticeRoutine();
    // The scene is built before the initializer wakes: texts and the text shaper
    // are taken from its services once it has.
    void ApplyTexts();
    bool shown_ = false;
    bool loading_ = false;
};

// The first scene "00a_Preloading": the controller's initializer and the notice.
// `setup` fills the initializer's services before it wakes.
void BuildPreloadingScene(engine::Node& root, Preferences* preferences,
                          const std::string& systemLanguage);

}  // namespace zt::game
