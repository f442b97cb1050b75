// The first half of the page: header, controls, images and fills, rich text,
// three languages.

#include <cmath>
#include <memory>
#include <string>

#include "app/gallery/GalleryBuilder.hpp"
#include "app/gallery/GalleryKit.hpp"
#include "app/gallery/Widgets.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Slider.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::FontStyle;
using engine::Vec2;
using engine::ui::FillMethod;
using engine::ui::HorizontalAlign;
using engine::ui::Image;
using engine::ui::ImageShape;
using engine::ui::Label;
using engine::ui::VerticalAlign;

void BuildHeader(GalleryBuilder& b) {
    // Sets the cursor where the sections add to it, so this has to run before them. It makes no
    // card and records no section top, so SectionTop cannot find the heading.
    b.cursor = 56;
    Text(b.page, "Heading", {GalleryBuilder::kMargin, b.cursor}, {GalleryBuilder::kWidth, 90},
         "Zentaro engine gallery", 68, palette::kText, FontStyle::Bold);
    Text(b.page, "Subheading", {GalleryBuilder::kMargin, b.cursor + 96},
         {GalleryBuilder::kWidth, 80},
         "Every element, curve and effect the game is drawn with. Drag to scroll; "
         "tap, drag and pinch the demos.",
         30, palette::kMuted);
    // The subheading ends at 56 + 96 + 80 = 232, and the cursor moves to 236.
    b.cursor += 180;
}

void BuildControls(GalleryBuilder& b) {
    engine::Node& body =
        b.Section("Buttons, toggle, slider", "The four looks of a button; tap the live ones.", 350);
    // Pose below casts the loop index to SelectionState, so this order has to match that enum's.
    const char* names[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
    // Made before the buttons because their click handlers hold a reference to it; label and
    // buttons sit under the same body.
    auto& status = Text(body, "Status", {0, 310}, {GalleryBuilder::kInner, 40}, "Clicks: 0", 28,
                        palette::kMuted);
    // The four handlers outlive this function and share one count, so each holds a share of the
    // counter instead of a reference to a local.
    auto clicks = std::make_shared<int>(0);
    for (int i = 0; i < 4; ++i) {
        // A step of 234 leaves 24 between buttons, and the last one ends at 702 + 210 = 912,
        // exactly the inner width.
        engine::Node& n = Element(body, names[i], {static_cast<float>(i) * 234, 0}, {210, 96});
        auto& rt = engine::ui::RectTransform::Of(n);
        // With the pivot in the middle, the anchored position means the button's centre and has to
        // be set again: half of 210 by 96 is 105 and 48, so the second button sits at x = 234 +
        // 105 = 339.
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition({static_cast<float>(i) * 234 + 105, 48});
        auto& face = AddImage(n, palette::kTeal, 22);
        engine::Node& cap = n.AddChild("Caption");
        // Stretched over the button, so centring the text in its own box centres it on the face.
        engine::ui::RectTransform::Of(cap).Stretch();
        auto& caption = AddLabel(cap, names[i], 30, palette::kBars, FontStyle::Bold);
        caption.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        auto& button = n.AddComponent<GalleryButton>();
        button.Setup(face, caption, palette::kTeal);
        button.Pose(static_cast<engine::ui::SelectionState>(i));
        button.onClick.SubscribeForever(
            [clicks, &status] { status.SetText("Clicks: " + std::to_string(++*clicks)); });
    }
    // Toggles.
    for (int i = 0; i < 2; ++i) {
        const float x = static_cast<float>(i) * 456;
        engine::Node& t = Element(body, i == 0 ? "ToggleOn" : "ToggleOff", {x, 140}, {132, 72});
        // A radius of half the 72 height rounds the ends fully; the 56 knob then sits 8 in from
        // the edge, (72 - 56) / 2.
        auto& track = AddImage(t, palette::kTeal, 36);
        engine::Node& k = Element(t, "Knob", {8, 8}, {56, 56});
        auto& knob = AddImage(k, palette::kText);
        knob.SetShape(ImageShape::Circle);
        auto& toggle = t.AddComponent<KnobToggle>();
        // The starting words are written by hand because the handler is subscribed only after
        // Setup has set the state. They must agree with the value passed there.
        auto& label = Text(body, "ToggleLabel", {x + 156, 154}, {280, 44},
                           i == 0 ? "Music: on" : "Hints: off", 32);
        toggle.Setup(track, knob, i == 0);
        // Copied into the handler, as this string dies with the loop pass; the label is a
        // component and can be held by reference.
        const std::string what = i == 0 ? "Music: " : "Hints: ";
        toggle.onValueChanged.SubscribeForever(
            [&label, what](bool on) { label.SetText(what + (on ? "on" : "off")); });
    }
    // Slider: the fill stretches inside its bar, the handle slides along the
    // whole element, which also takes the finger anywhere on it.
    engine::Node& s = Element(body, "Slider", {24, 250}, {600, 40});
    auto& track = AddImage(Element(s, "Track", {0, 12}, {600, 16}), palette::kInset, 8);
    track.SetOutline(2, palette::kCardEdge);
    // The fill gets a parent of the bar's exact size, so its anchors are fractions of the bar and
    // not of the taller slider element.
    engine::Node& fillNode = Element(s, "FillArea", {0, 12}, {600, 16}).AddChild("Fill");
    auto& fillRt = engine::ui::RectTransform::Of(fillNode);
    fillRt.Stretch();
    AddImage(fillNode, palette::kSky, 8);
    engine::Node& h = s.AddChild("Handle");
    auto& handleRt = engine::ui::RectTransform::Of(h);
    // Both anchors sit on the left edge at mid height, with a centred pivot, so the handle's
    // middle starts on the bar's line: 12 + 16 / 2 = 20, half of the element's 40.
    handleRt.SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRt.SetPivot({0.5f, 0.5f});
    handleRt.SetSizeDelta({44, 44});
    handleRt.SetAnchoredPosition({0, 0});
    auto& handle = AddImage(h, palette::kText);
    handle.SetShape(ImageShape::Circle);
    handle.SetOutline(4, palette::kSky);
    // Track, fill and handle all have raycasts off through AddImage, so the element needs a
    // graphic of its own for a finger to hit.
    s.AddComponent<engine::ui::EmptyGraphic>();
    auto& value = Text(body, "SliderValue", {660, 246}, {250, 44}, "", 32);
    auto& slider = s.AddComponent<engine::ui::Slider>();
    slider.SetTargetGraphic(&handle);
    slider.SetFillRect(&fillRt);
    slider.SetHandleRect(&handleRt);
    slider.onValueChanged.SubscribeForever([&value](float v) {
        // Rounded and not cut off, so a product that float arithmetic leaves just under 65 still
        // reads 65.
        value.SetText("Volume " + std::to_string(static_cast<int>(std::lround(v * 100))) + " %");
    });
    // Comes after the subscription, so this first change also fills the label, which was created
    // empty.
    slider.SetValue(0.65f);
}

// Works in fixed rows: bars and columns down to 184, discs from 232 to 352, and shapes below. Each
// filled image lies over an inset one of the same size, which shows through as the unfilled part.
void BuildImages(GalleryBuilder& b) {
    engine::Node& body =
        b.Section("Images and fills",
                  "Horizontal, vertical and radial fill amounts; shapes and outlines.", 470);
    const float amounts[] = {0.25f, 0.5f, 0.75f, 1.0f};
    const Color colors[] = {palette::kTeal, palette::kCoral, palette::kSand, palette::kLavender};
    for (int i = 0; i < 4; ++i) {
        const float y = static_cast<float>(i) * 52;
        AddImage(Element(body, "BarBack", {0, y}, {420, 28}), palette::kInset, 14);
        auto& bar = AddImage(Element(body, "Bar", {0, y}, {420, 28}), colors[i], 14);
        bar.SetFillMethod(FillMethod::Horizontal);
        bar.SetFillAmount(amounts[i]);
        // The full bar is the one filled from the right, so the origin makes no visible difference
        // until its amount drops below 1.
        if (i == 3) bar.SetFillOrigin(static_cast<int>(engine::ui::OriginHorizontal::Right));
        // The cast drops fractions, which is harmless for these amounts because quarters are exact
        // in binary: 0.75 gives 75.
        Text(body, "BarLabel", {440, y - 6}, {100, 40},
             std::to_string(static_cast<int>(amounts[i] * 100)) + "%", 28, palette::kMuted);
        const float x = 560 + static_cast<float>(i) * 92;
        AddImage(Element(body, "ColBack", {x, 0}, {56, 184}), palette::kInset, 12);
        // Colours run in reverse against the bars, so a column and a bar with the same amount
        // differ in colour.
        auto& col = AddImage(Element(body, "Col", {x, 0}, {56, 184}), colors[3 - i], 12);
        col.SetFillMethod(FillMethod::Vertical);
        col.SetFillAmount(amounts[i]);
    }
    // Radial fills: three still ones and one running like a timer.
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(i) * 150;
        AddImage(Element(body, "DiscBack", {x, 232}, {120, 120}), palette::kInset)
            .SetShape(ImageShape::Circle);
        auto& disc = AddImage(Element(body, "Disc", {x, 232}, {120, 120}), colors[i]);
        disc.SetShape(ImageShape::Circle);
        disc.SetFillMethod(FillMethod::Radial360);
        // Steps through the four starting sides, one for each disc.
        disc.SetFillOrigin(i % 4);
        disc.SetFillClockwise(i != 2);
        // The fourth disc starts empty because its tween reads the current amount as its start; at
        // the table's 1.0 it would run from 1 to 1 and stand still.
        disc.SetFillAmount(i == 3 ? 0.0f : amounts[i]);
        if (i == 3) {
            // Both callbacks hold the disc by reference, so the tween is linked to the disc's
            // node.
            b.Engine()
                .Tweens()
                .Float([&disc] { return disc.FillAmount(); },
                       [&disc](const float& v) { disc.SetFillAmount(v); }, 1.0f, 2.4f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetLink(disc.GetNode());
        }
    }
    // Shapes: rounded corners growing to a pill, a circle, a star with an outline.
    const float radii[] = {0, 16, 40};
    for (int i = 0; i < 3; ++i) {
        auto& r = AddImage(Element(body, "Rounded", {static_cast<float>(i) * 112, 384}, {96, 72}),
                           palette::kSky, radii[i]);
        // AddImage skips a zero radius, so the square-cornered one has its shape set explicitly.
        if (i == 0) r.SetShape(ImageShape::Rect);
    }
    AddImage(Element(body, "Pill", {336, 392}, {160, 56}), palette::kCoral, 28);
    AddImage(Element(body, "Circle", {620, 232}, {120, 120}), palette::kSand)
        .SetShape(ImageShape::Circle);
    auto& ring = AddImage(Element(body, "Ring", {780, 232}, {120, 120}), palette::kLavender);
    ring.SetShape(ImageShape::Circle);
    // With the centre left out only the outline of 10 is drawn, which makes the ring.
    ring.SetFillCenter(false);
    ring.SetOutline(10, palette::kLavender);
    // Corner positions are fractions of the image's box, with y growing downwards.
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k) {
        // Starts at minus a quarter turn, which points up, and moves 36 degrees a step, so even
        // steps give the five tips and odd ones the notches.
        const float a = -1.5707964f + static_cast<float>(k) * 0.62831855f;
        const float r = k % 2 == 0 ? 0.5f : 0.22f;
        // Centred at 0.53 because the star reaches further up than down: its top tip is at 0.03
        // and its lowest tips at about 0.93, where a centre of 0.5 would put the top tip on the
        // box edge.
        star.push_back({0.5f + std::cos(a) * r, 0.53f + std::sin(a) * r});
    }
    auto& starImage = AddImage(Element(body, "Star", {560, 370}, {100, 100}), palette::kSand);
    starImage.SetPolygon(star);
    starImage.SetOutline(4, palette::kCoral);
    auto& hex = AddImage(Element(body, "Hexagon", {700, 370}, {100, 100}), palette::kTeal);
    std::vector<Vec2> hexagon;
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 1.0471976f;
        // Starts at the right-hand corner (1, 0.5) and turns 60 degrees a step, so the top and
        // bottom edges are flat. The next corner is (0.75, 0.89), a little flattened by the
        // smaller y radius.
        hexagon.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.45f});
    }
    hex.SetPolygon(hexagon);
    auto& outlined = AddImage(Element(body, "Outlined", {830, 380}, {82, 82}), palette::kCard, 18);
    outlined.SetOutline(6, palette::kTeal);
}

void BuildText(GalleryBuilder& b) {
    engine::Node& body = b.Section(
        "Rich text", "Tags, justified wrapping, and a text that flows into a second label.", 560);
    // The colours in the tags repeat palette::kTeal and palette::kCoral as hex, and the next label
    // repeats kSand, so a palette change has to be made here too.
    auto& rich = Text(
        body, "Rich", {0, 0}, {GalleryBuilder::kInner, 250},
        "The <b>Dolomites</b> rise over <i>Trentino-Alto Adige</i>, where "
        "<color=#5EC4B6>green valleys</color> meet <color=#F28C6B>red rock</color> at dusk. "
        "<size=44>Big</size> and <size=24>small</size> words share a line, and every line but the "
        "last is stretched to both edges of its box.",
        34, palette::kText);
    rich.SetAlignment(HorizontalAlign::Justified, VerticalAlign::Top);
    rich.SetLineSpacing(1.15f);
    const float colW = (GalleryBuilder::kInner - 40) / 2;
    auto& first = Text(
        body, "ColumnA", {0, 280}, {colW, 250},
        "A story that is too long for one column keeps going in the next one. Linked labels "
        "take over exactly where the first stops, word for word, with their styles: "
        "<b>bold stays bold</b> and <color=#F2C46D>colour stays colour</color> across the "
        "gap, so a page of text can be set in columns or spread over cards without cutting a "
        "sentence in half by hand. The second column shows only what the first could not hold.",
        30, palette::kText);
    first.SetAlignment(HorizontalAlign::Justified, VerticalAlign::Top);
    // Linked only has an effect together with the target label set below, once the second column
    // exists.
    first.SetOverflow(engine::ui::TextOverflow::Linked);
    // Starts empty because its words come from the first label. Font size, width and alignment
    // match the first column, so the text reads as one flow.
    auto& second = Text(body, "ColumnB", {colW + 40, 280}, {colW, 250}, "", 30, palette::kText);
    second.SetAlignment(HorizontalAlign::Justified, VerticalAlign::Top);
    // The chain ends here, so whatever does not fit in this column is cut.
    second.SetOverflow(engine::ui::TextOverflow::Truncate);
    first.SetOverflowLabel(&second);
    // Stands in the 40 gap between the columns: 454 to 457, around its middle at 456.
    AddImage(Element(body, "Divider", {colW + 18, 284}, {3, 240}), palette::kCardEdge, 1);
}

// Three rows of 110 fill the body's 330. A row's text is 84 high and its 56 tag is centred on it,
// (84 - 56) / 2 = 14 down.
void BuildLanguages(GalleryBuilder& b) {
    engine::Node& body = b.Section(
        "Languages", "Shaped text; Arabic runs right to left and is set from the right edge.", 330);
    // The tag serves both as the text of the pill and as part of the node names, so it should stay
    // unique in the table.
    struct Row {
        const char* tag;
        const char* text;
        bool rtl;
    };
    const Row rows[] = {
        {"EN", "Tap the pieces to join the path.", false},
        {"IT", "Tocca i pezzi per unire il percorso. Citt\xC3\xA0, perch\xC3\xA9!", false},
        {"AR",
         "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83\xD9\x85 \xD9\x81\xD9\x8A "
         "\xD8\xA5\xD9\x8A\xD8\xB7\xD8\xA7\xD9\x84\xD9\x8A\xD8\xA7",
         true},
    };
    for (int i = 0; i < 3; ++i) {
        const float y = static_cast<float>(i) * 110;
        engine::Node& tag = Element(body, std::string("Tag") + rows[i].tag, {0, y + 14}, {84, 56});
        AddImage(tag, i == 2 ? palette::kSand : (i == 1 ? palette::kCoral : palette::kSky), 28);
        engine::Node& tagText = tag.AddChild("Text");
        engine::ui::RectTransform::Of(tagText).Stretch();
        AddLabel(tagText, rows[i].tag, 28, palette::kBars, FontStyle::Bold)
            .SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        auto& line = Text(body, std::string("Line") + rows[i].tag, {112, y},
                          {GalleryBuilder::kInner - 112, 84}, rows[i].text, 36, palette::kText);
        // Alignment picks the edge and SetRightToLeft the reading direction; a right-to-left row
        // needs both, as neither call here sets the other.
        line.SetAlignment(rows[i].rtl ? HorizontalAlign::Right : HorizontalAlign::Left,
                          VerticalAlign::Middle);
        line.SetRightToLeft(rows[i].rtl);
        // The rule separates rows, so the last has none; at y + 96 it falls between the text's end
        // at 84 and the next row at 110.
        if (i < 2)
            AddImage(Element(body, "Rule", {112, y + 96}, {GalleryBuilder::kInner - 112, 2}),
                     palette::kCardEdge);
    }
}

}  // namespace zt::app::gallery
