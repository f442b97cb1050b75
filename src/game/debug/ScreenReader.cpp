#include "game/debug/ScreenReader.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/Animator.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/SaveNoticeUI.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIObject.hpp"
#include "game/ui/UIPopup.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Rect;
using engine::Vec2;

// The one place the reader finds the run's controller.
const ApplicationController* Controller(engine::EngineLoop& engine) {
    return ApplicationController::Of(engine);
}

// Every enabled canvas of the engine, lowest first (the order they are drawn in).
std::vector<ui::UiCanvas*> Canvases(const engine::EngineLoop& engine) {
    return ui::UiCanvas::CanvasesOf(engine);
}

// Which popup a node is the root of, or empty.
std::string PopupName(const Node& node) {
    if (const auto* popup = node.GetComponent<UIPopup>();
        popup != nullptr && popup->IsActiveAndEnabled()) {
        std::string name = node.Name();
        if (name.size() > 5 && name.ends_with("Popup")) name.resize(name.size() - 5);
        return name;
    }
    const Node* parent = node.Parent();
    if (parent != nullptr && node.Name() == "Notice" && parent->GetComponent<SaveNoticeUI>())
        return "SaveNotice";
    return {};
}

std::string ShownText(const ui::Label& label) {
    return ui::PlainText(label.Spans());
}

const ui::Label* VisibleLabel(const Node& node) {
    const auto* label = node.GetComponent<ui::Label>();
    if (label == nullptr || !label->IsActiveAndEnabled()) return nullptr;
    return label;
}

// The first label with a text at or below `node`, in drawing order.
const ui::Label* FirstLabel(const Node& node) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (const ui::Label* label = VisibleLabel(node); label != nullptr && !label->Text().empty())
        return label;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (const ui::Label* label = FirstLabel(node.Child(i))) return label;
    }
    return nullptr;
}

const char* ControlKind(const ui::Selectable& control) {
    if (dynamic_cast<const ui::Toggle*>(&control) != nullptr) return "toggle";
    if (dynamic_cast<const ui::Slider*>(&control) != nullptr) return "slider";
    if (dynamic_cast<const ui::InputField*>(&control) != nullptr) return "field";
    return "button";
}

// The walk over one engine's canvases, in drawing order.
class Walk {
public:
    Walk(engine::EngineLoop& engine, const engine::ui::EventSystem* events,
         const ScreenSpace& space)
        : engine_(engine), events_(events), space_(space) {}

    std::vector<ScreenElement> Run() {
        for (ui::UiCanvas* canvas : Canvases(engine_)) {
            canvas_ = canvas;
            Node& root = canvas->GetNode();
            Visit(root, 1.0f, false);
        }
        ResolveEnabled();
        // Pieces outside every canvas lie below all of them.
        std::vector<ScreenElement> world;
        for (engine::Scene* scene : engine_.Scenes().GetLoadedScenes()) {
            std::vector<ScreenPieces*> pieces;
            scene->FindObjectsOfType<ScreenPieces>(pieces);
            for (ScreenPieces* p : pieces) {
                // Under a canvas it was asked in its place, or it is hidden.
                const auto* component = dynamic_cast<const engine::Component*>(p);
                if (component != nullptr &&
                    (!component->IsActiveAndEnabled() ||
                     component->GetNode().GetComponentInParent<ui::UiCanvas>() != nullptr))
                    continue;
                p->AppendElements(world, space_);
            }
        }
        out_.insert(out_.begin(), world.begin(), world.end());
        return std::move(out_);
    }

private:
    struct Pending {
        std::size_t element;
        const Node* node;
        const ui::Selectable* control;
        std::size_t order;
    };

    void Visit(Node& node, float alpha, bool inControl) {
        if (!node.ActiveInHierarchy()) return;
        auto* rt = node.GetComponent<ui::RectTransform>();
        if (rt != nullptr && rt->IsRoot() && &node != &canvas_->GetNode()) return;
        if (const ui::CanvasGroup* group = rt != nullptr ? rt->Group() : nullptr;
            group != nullptr && group->Enabled()) {
            alpha *= group->Alpha();
        }
        if (alpha <= 0) return;
        const std::size_t order = visited_.size();
        visited_.emplace(&node, order);

        if (rt != nullptr) {
            if (std::string popup = PopupName(node); !popup.empty()) {
                ScreenElement e = Base(*rt, "popup");
                e.fields["name"] = popup;
                e.id = "popup:" + popup;
                Add(std::move(e), node, nullptr, order);
            }
            const ScreenMark* own = MarkOf(node);
            const auto* control = node.GetComponent<ui::Selectable>();
            if (control != nullptr && control->IsActiveAndEnabled()) {
                AddControl(*rt, *control, order, own);
                inControl = true;
            } else if (own != nullptr) {
                ScreenElement e = Base(*rt, "");
                own->Mark(e);
                // A marked text (a dialogue line) is read as drawn too.
                if (const ui::Label* label = FirstLabel(node)) SetPixels(e, *label);
                Add(std::move(e), node, nullptr, order);
            } else if (const ui::Label* label = VisibleLabel(node);
                       label != nullptr && !inControl && !label->Text().empty()) {
                ScreenElement e = Base(*rt, "label");
                e.text = ShownText(*label);
                SetPixels(e, *label);
                if (const TextKey* mark = TextKey::Of(node)) e.key = mark->key;
                Add(std::move(e), node, nullptr, order);
            }
        }
        for (std::size_t c = 0; c < node.ComponentCount(); ++c) {
            const auto* pieces = dynamic_cast<const ScreenPieces*>(&node.ComponentAt(c));
            if (pieces != nullptr && node.ComponentAt(c).IsActiveAndEnabled()) {
                const std::size_t from = out_.size();
                pieces->AppendElements(out_, space_);
                // A piece under a popup's backdrop (or any element drawn over it) takes no tap.
                for (std::size_t i = from; i < out_.size(); ++i) {
                    if (out_[i].enabled && !Under(node, out_[i].rect.Center()))
                        out_[i].enabled = false;
                }
            }
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), alpha, inControl);
    }

    // Whether a tap at `centre` reaches `node` (or something of its own).
    bool Under(const Node& node, Vec2 centre) const {
        if (events_ == nullptr) return true;
        const ui::UiRaycastHit hit = events_->Raycast(centre);
        return hit && (hit.node == &node || hit.node->IsDescendantOf(node));
    }

    static const ScreenMark* MarkOf(const Node& node) {
        for (std::size_t c = 0; c < node.ComponentCount(); ++c) {
            const auto* mark = dynamic_cast<const ScreenMark*>(&node.ComponentAt(c));
            if (mark != nullptr && node.ComponentAt(c).IsActiveAndEnabled()) return mark;
        }
        return nullptr;
    }

    void AddControl(ui::RectTransform& rt, const ui::Selectable& control, std::size_t order,
                    const ScreenMark* own) {
        ScreenElement e = Base(rt, ControlKind(control));
        const Node& node = rt.GetNode();
        if (const TextKey* mark = TextKey::Of(node)) {
            e.key = mark->key;
            if (const ui::Label* shown = mark->label.Get()) {
                e.text = ShownText(*shown);
                SetPixels(e, *shown);
            }
        }
        if (e.text.empty()) {
            if (const ui::Label* label = FirstLabel(node)) {
                e.text = ShownText(*label);
                SetPixels(e, *label);
                if (const TextKey* mark = TextKey::Of(label->GetNode()); mark && e.key.empty())
                    e.key = mark->key;
            }
        }
        if (const auto* toggle = dynamic_cast<const ui::Toggle*>(&control)) {
            e.fields["on"] = toggle->IsOn();
        } else if (const auto* slider = dynamic_cast<const ui::Slider*>(&control)) {
            e.fields["value"] = slider->NormalizedValue();
        } else if (const auto* field = dynamic_cast<const ui::InputField*>(&control)) {
            // The typed text as typed, without the caret the label shows.
            e.text = field->Text();
            e.fields["active"] = field->IsActive();
        }
        // The keyboard's focus: where Return acts.
        if (control.IsSelected()) e.fields["focused"] = true;
        if (own != nullptr) own->Mark(e);
        Add(std::move(e), node, &control, order);
    }

    void SetPixels(ScreenElement& e, const ui::Label& label) const {
        // A word kept for the dump only (a close button's name) is not drawn.
        if (e.text.empty() || label.GetColor().a == 0) return;
        e.fields["px"] = DrawnPixelsField(label, *canvas_);
    }

    ScreenElement Base(ui::RectTransform& rt, const char* kind) {
        ScreenElement e;
        e.kind = kind;
        e.name = rt.GetNode().Name();
        const Node* parent = rt.GetNode().Parent();
        e.path = parent != nullptr ? parent->Name() + "/" + e.name : e.name;
        const Rect bounds = rt.CanvasBounds();
        const Vec2 a = canvas_->CanvasToScreen(bounds.Min());
        const Vec2 b = canvas_->CanvasToScreen(bounds.Max());
        e.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                  std::fabs(b.y - a.y)};
        return e;
    }

    void Add(ScreenElement e, const Node& node, const ui::Selectable* control, std::size_t order) {
        // Nothing of it inside the window: not seen.
        const Rect& r = e.rect;
        if (r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= static_cast<float>(space_.width) ||
            r.y >= static_cast<float>(space_.height))
            return;
        pending_.push_back({out_.size(), &node, control, order});
        out_.push_back(std::move(e));
    }

    // Whether a tap at each element's centre reaches it now.
    void ResolveEnabled() {
        for (const Pending& p : pending_) {
            ScreenElement& e = out_[p.element];
            e.enabled = !space_.transition && Reaches(p, e.rect.Center());
        }
    }

    bool Reaches(const Pending& p, Vec2 centre) const {
        if (p.control != nullptr && !p.control->IsInteractable()) return false;
        if (events_ == nullptr) return true;
        const ui::UiRaycastHit hit = events_->Raycast(centre);
        if (p.control != nullptr) {
            if (!hit || !hit.interactable) return false;
            engine::Component* owner = nullptr;
            ui::EventSystem::FindHandler<ui::PointerDownHandler>(hit.node, &owner);
            return owner == p.control;
        }
        // A text or a popup is reachable when nothing drawn above it takes the tap.
        if (!hit) return true;
        if (hit.node == p.node || hit.node->IsDescendantOf(*p.node)) return true;
        const auto it = visited_.find(hit.node);
        return it != visited_.end() && it->second <= p.order;
    }

    engine::EngineLoop& engine_;
    const engine::ui::EventSystem* events_;
    ScreenSpace space_;
    ui::UiCanvas* canvas_ = nullptr;
    std::unordered_map<const Node*, std::size_t> visited_;  // drawing order
    std::vector<ScreenElement> out_;
    std::vector<Pending> pending_;
};

// "kind:key" where the key is the element's alone among its kind, else
// "kind:name", else "kind:parent/name"; a number after an id still taken.
void AssignIds(std::vector<ScreenElement>& elements) {
    std::map<std::string, int> uses;
    for (const ScreenElement& e : elements) {
        if (!e.id.empty()) continue;
        if (!e.key.empty()) ++uses[e.kind + ":" + e.key];
        ++uses[e.kind + ":" + e.name];
    }
    std::map<std::string, int> taken;
    for (ScreenElement& e : elements) {
        if (e.id.empty()) {
            e.id = e.kind + ":" + e.key;
            if (e.key.empty() || uses[e.id] > 1) e.id = e.kind + ":" + e.name;
            if (uses[e.id] > 1) e.id = e.kind + ":" + e.path;
        }
        if (const int n = ++taken[e.id]; n > 1) e.id += "#" + std::to_string(n);
    }
}

nlohmann::ordered_json ToJson(const ScreenElement& e) {
    nlohmann::ordered_json j;
    j["id"] = e.id;
    j["kind"] = e.kind;
    if (!e.key.empty()) j["key"] = e.key;
    if (!e.key.empty() || !e.text.empty()) j["text"] = e.text;
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    j["rect"] = {px(e.rect.x), px(e.rect.y), px(e.rect.w), px(e.rect.h)};
    j["enabled"] = e.enabled;
    for (const auto& [name, value] : e.fields.items()) j[name] = value;
    return j;
}

}  // namespace

// The smallest font size the label draws, in window pixels: its pieces' sizes
// (auto size and <size> tags applied) through the element's scale and the
// canvas's. 0 when nothing of it is laid out.
float DrawnPixels(const engine::ui::Label& shown, const engine::ui::UiCanvas& canvas) {
    // Laying out on demand only fills the label's cache.
    auto& label = const_cast<engine::ui::Label&>(shown);
    float smallest = 0;
    for (const engine::ui::TextPiece& piece : label.Layout().pieces) {
        if (piece.text.find_first_not_of(" \t\n") == std::string_view::npos) continue;
        if (smallest == 0 || piece.size < smallest) smallest = piece.size;
    }
    const engine::Affine2D m = label.GetRectTransform().CanvasMatrix();
    return smallest * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * canvas.Scaler().ScaleFactor();
}

double DrawnPixelsField(const engine::ui::Label& label, const engine::ui::UiCanvas& canvas) {
    // Tenths: enough to tell 13.9 from 14.
    return std::round(static_cast<double>(DrawnPixels(label, canvas)) * 10.0) / 10.0;
}

ScreenReader::ScreenReader(engine::EngineLoop& engine, const engine::ui::EventSystem* events)
    : engine_(engine), events_(events) {}

// Everything the player may be waiting for joins here; later screens add
// theirs through ScreenPieces::Activity (pieces turning, the orb walking,
// dialogue being written, camera shots).
ScreenReader::Busy ScreenReader::FindActivity() const {
    // A screen change first: while one is under way no tap reaches anything.
    if (engine_.Scenes().HasPendingOperations()) return {"scene loading", true};
    const ApplicationController* c = Controller(engine_);
    // Nothing of the game yet (or a bare engine): busy, but taps reach what is there.
    if (c == nullptr || !c->IsInitialized()) return {"starting"};
    if (c->IsLoadingAdditiveContent()) return {"region content loading", true};
    const engine::Animator* flow = c->Flow();
    if (flow == nullptr) return {"flow not started", true};
    for (const auto& parameter : flow->Controller().Parameters()) {
        if (parameter.type == engine::AnimatorParameterType::Trigger &&
            flow->IsTriggerSet(parameter.name))
            return {"flow changing to " + parameter.name, true};
    }
    if (const ScreenCover* cover = c->BlackFader()) {
        if (cover->IsFading()) return {"screen cover fading", true};
        if (cover->Alpha() > 0) return {"screen covered", true};
    }
    if (const LoadingScreenUI* loading = c->LoadingScreen(); loading && loading->IsShown())
        return {"loading screen shown", true};
    // Then motion on the screen.
    for (ui::UiCanvas* canvas : Canvases(engine_)) {
        std::vector<UIObject*> shown;
        canvas->GetNode().GetComponentsInChildren(shown);
        for (const UIObject* o : shown) {
            if (o->IsAnimating()) return {o->GetNode().Name() + " showing or hiding"};
        }
        // Pieces on canvases the scenes below do not list (the controller's own,
        // such as the dialogue layer).
        std::vector<ScreenPieces*> pieces;
        canvas->GetNode().GetComponentsInChildren(pieces);
        for (const ScreenPieces* p : pieces) {
            if (const char* what = p->Activity()) return {what};
        }
    }
    for (engine::Scene* scene : engine_.Scenes().GetLoadedScenes()) {
        std::vector<ScreenPieces*> pieces;
        scene->FindObjectsOfType<ScreenPieces>(pieces);
        for (const ScreenPieces* p : pieces) {
            if (const char* what = p->Activity()) return {what};
        }
    }
    return {};
}

std::string ScreenReader::Activity() const {
    return FindActivity().what;
}

std::string ScreenReader::StateName() const {
    const ApplicationController* c = Controller(engine_);
    const engine::Animator* flow = c != nullptr ? c->Flow() : nullptr;
    if (flow == nullptr) return "Preloading";
    return std::string(flow->GetCurrentStateInfo(0).name);
}

std::vector<ScreenElement> ScreenReader::Elements(int width, int height) const {
    ScreenSpace space{width, height, FindActivity().transition};
    std::vector<ScreenElement> elements = Walk(engine_, events_, space).Run();
    std::reverse(elements.begin(), elements.end());
    AssignIds(elements);
    return elements;
}

nlohmann::ordered_json ScreenReader::Dump(int width, int height) const {
    const engine::Time& time = engine_.GetTime();
    nlohmann::ordered_json j;
    j["frame"] = time.FrameCount();
    j["time"] = std::round(time.UnscaledTimeSinceStart() * 1000.0) / 1000.0;
    j["state"] = StateName();
    j["settled"] = WaitsForPlayer();
    const ApplicationController* c = Controller(engine_);
    const engine::Localization* loc = c != nullptr ? c->GetLocalization() : nullptr;
    j["language"] = loc != nullptr ? loc->CurrentLanguage() : std::string();
    j["size"] = {width, height};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScreenElement& e : Elements(width, height)) list.push_back(ToJson(e));
    j["elements"] = std::move(list);
    // In a level: the attempt as the player would read it off the bar and popups.
    for (engine::Scene* scene : engine_.Scenes().GetLoadedScenes()) {
        std::vector<LevelScreen*> levels;
        scene->FindObjectsOfType<LevelScreen>(levels);
        for (const LevelScreen* level : levels) {
            if (nlohmann::ordered_json summary = level->Summary(); !summary.empty())
                j["level"] = std::move(summary);
        }
    }
    return j;
}

}  // namespace zt::game
