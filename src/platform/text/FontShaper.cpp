/*
 * Turns UTF-8 text into positioned glyph quads. Shape looks in a cache of finished runs and
 * otherwise has Impl::ShapeText decode the text, give each character a font and script, compute
 * bidi levels, cut the text into runs in visual order and shape each run with HarfBuzz. FreeType
 * renders the glyphs, which are kept in the atlas and shared between texts. Load must come before
 * any shaping, since it starts FreeType and fills the font chains. The scratch vectors belong to
 * the shaper and are overwritten by each uncached call, so calls must not overlap.
 */
#include "platform/text/FontShaper.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "base/Log.hpp"
#include "base/Utf8.hpp"
#include "platform/text/GlyphAtlas.hpp"

namespace zt::platform {
namespace {

constexpr float kMinPixelSize = 1;
// In 26.6 units this is 57,600, which fits the 24 bits that GlyphFor's key leaves for the size.
constexpr float kMaxPixelSize = 900;
constexpr std::size_t kMaxCachedRuns = 1024;

// Characters that draw nothing and never count as missing: controls, format
// characters (joiners, bidi marks) and variation selectors.
bool Invisible(hb_unicode_funcs_t* unicode, std::uint32_t cp) {
    const hb_unicode_general_category_t cat = hb_unicode_general_category(unicode, cp);
    return cat == HB_UNICODE_GENERAL_CATEGORY_CONTROL ||
           cat == HB_UNICODE_GENERAL_CATEGORY_FORMAT || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0xE0100 && cp <= 0xE01EF);
}

// Scripts that say nothing about which font or run a character belongs to, such as those of
// spaces, digits and punctuation.
bool Neutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

// Opened when a text first needs it: most texts never reach the fallbacks, and
// each open face maps its whole file.
struct Face {
    std::string file;
    bool tried = false;  // an open was attempted; ft is null when it failed
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    FT_F26Dot6 ftSize = 0;  // size FreeType is set to now
    float unitsPerEm = 1000;
};

// A rendered glyph at one size. left and top place the bitmap relative to the pen and the
// baseline, with top counted upwards. image stays false when there is nothing to draw: a blank
// such as a space, a failed render or no place in the atlas.
struct Glyph {
    bool image = false;
    std::int32_t left = 0, top = 0, w = 0, h = 0;
    AtlasSlot slot;
};

// One run of characters shaped together: same bidi level, font and script.
struct Run {
    std::size_t start = 0, length = 0;
    int level = 0;
    std::size_t face = 0;
    hb_script_t script = HB_SCRIPT_LATIN;
};

}  // namespace

struct FontShaper::Impl {
    engine::Renderer* renderer = nullptr;
    FT_Library library = nullptr;
    // Chains and glyph keys hold positions in this vector, so entries are never removed or
    // reordered. It grows only during Load.
    std::vector<Face> faces;
    std::array<std::vector<std::size_t>, 4> chains;  // per style, indices into faces
    // Whether the style's chain has had its unreadable front entries removed.
    std::array<bool, 4> resolved{};
    GlyphAtlas atlas;
    hb_buffer_t* buffer = nullptr;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<std::string, engine::ShapedRun> runs;
    bool warnedOversize = false;

    // Scratch, kept between calls.
    std::vector<std::uint32_t> text;
    // Filled together with text; position i in one belongs to position i in the other.
    std::vector<std::uint32_t> offsets;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    // One entry per character of text, written by AssignFonts and read when runs are cut.
    std::vector<std::size_t> fontOf;
    std::vector<hb_script_t> scriptOf;
    std::vector<bool> missing;
    std::vector<Run> order;

    explicit Impl(engine::Renderer* r) : renderer(r), atlas(r) {}

    // Faces are released before the library, because FT_Done_FreeType destroys any face it still
    // holds and the pointers here would then be dead.
    ~Impl() {
        if (buffer != nullptr) hb_buffer_destroy(buffer);
        for (Face& f : faces) {
            if (f.hb != nullptr) hb_font_destroy(f.hb);
            if (f.ft != nullptr) FT_Done_Face(f.ft);
        }
        if (library != nullptr) FT_Done_FreeType(library);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // False (warned once) when the file cannot be read as a font.
    bool Ready(std::size_t index) {
        Face& f = faces[index];
        if (f.tried) return f.ft != nullptr;
        // Set before the attempt, so a broken file is neither opened nor warned about a second
        // time.
        f.tried = true;
        if (FT_New_Face(library, f.file.c_str(), 0, &f.ft) != 0 || f.ft == nullptr) {
            f.ft = nullptr;
            zt::Log::Warning("FontShaper: cannot open font " + f.file);
            return false;
        }
        // HarfBuzz loads the file on its own, apart from FreeType. These objects are reference
        // counted: the font keeps the face and the face keeps the blob, so dropping our references
        // here frees nothing still in use.
        hb_blob_t* blob = hb_blob_create_from_file(f.file.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        f.hb = hb_font_create(face);
        hb_face_destroy(face);
        // Guards the later divisions: fonts that are not scalable report 0 here.
        f.unitsPerEm = f.ft->units_per_EM > 0 ? static_cast<float>(f.ft->units_per_EM) : 1000.0f;
        return true;
    }

    // One Face per file, even when several styles name the same one, so it is opened once and its
    // glyphs are shared.
    std::size_t IndexOf(const std::string& file) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (faces[i].file == file) return i;
        }
        Face f;
        f.file = file;
        faces.push_back(std::move(f));
        return faces.size() - 1;
    }

    void Load(const FontSet& set) {
        if (FT_Init_FreeType(&library) != 0) {
            // The chains stay empty after this return, so HasFonts is false and ShapeText leaves
            // before it would touch FreeType or the buffer.
            library = nullptr;
            zt::Log::Error("FontShaper: FreeType did not start");
            return;
        }
        buffer = hb_buffer_create();
        for (std::size_t s = 0; s < 4; ++s) {
            for (const std::string& file : set.styles[s]) {
                const std::size_t index = IndexOf(file);
                if (std::find(chains[s].begin(), chains[s].end(), index) == chains[s].end()) {
                    chains[s].push_back(index);
                }
            }
        }
        // The regular chain is every style's last resort, so whether there are
        // fonts at all is known from the start.
        Resolve(0);
    }

    // The style's chain with a face that opens at its front; a style left without
    // any borrows the regular chain.
    const std::vector<std::size_t>& Resolve(std::size_t style) {
        // The trimming happens once per style. It stops at the first face that opens: a chain of
        // A, B, C with A unreadable becomes B, C, and C stays closed until Covers asks for it.
        if (resolved[style]) return chains[style];
        resolved[style] = true;
        auto& chain = chains[style];
        while (!chain.empty() && !Ready(chain.front())) chain.erase(chain.begin());
        // Copied, so later calls for this style return its own chain directly.
        if (chain.empty() && style != 0) chain = Resolve(0);
        return chain;
    }

    bool Covers(std::size_t face, std::uint32_t cp) {
        return Ready(face) && FT_Get_Char_Index(faces[face].ft, cp) != 0;
    }

    // Returns the cached glyph or renders it now. The entry is created before rendering, so a
    // glyph that fails stays in the cache as blank and is not tried again.
    const Glyph& GlyphFor(std::size_t faceIndex, FT_F26Dot6 size, std::uint32_t gid) {
        // The face sits in the top 8 bits, the size in the next 24 and the glyph index in the low
        // 32. Face 1 at 16 pixels (1024) and glyph 36 is 1 << 56, 1024 << 32 and 36 combined. Keys
        // are distinct only while face indices stay below 256.
        const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 56) ^
                                  (static_cast<std::uint64_t>(size) << 32) ^ gid;
        auto [it, inserted] = glyphs.try_emplace(key);
        if (!inserted) return it->second;
        Glyph& g = it->second;
        Face& face = faces[faceIndex];
        if (face.ftSize != size) {
            // At 72 dpi a point is a pixel, so size is the pixel size in 64ths. The face is shared
            // by all sizes, hence the check above on each new glyph.
            FT_Set_Char_Size(face.ft, 0, size, 72, 72);
            face.ftSize = size;
        }
        // Light hinting fits stems to the pixel grid vertically only, which keeps
        // the shapes true to HarfBuzz's unhinted advances.
        if (FT_Load_Glyph(face.ft, gid, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return g;
        if (FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_Bitmap& bm = face.ft->glyph->bitmap;
        g.left = face.ft->glyph->bitmap_left;
        g.top = face.ft->glyph->bitmap_top;
        g.w = static_cast<std::int32_t>(bm.width);
        g.h = static_cast<std::int32_t>(bm.rows);
        if (g.w <= 0 || g.h <= 0 || bm.buffer == nullptr) return g;
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(g.w) *
                                           static_cast<std::size_t>(g.h));
        for (std::int32_t y = 0; y < g.h; ++y) {
            // Rows are stepped by pitch, which can include padding beyond the width; coverage is
            // packed without any.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (std::int32_t x = 0; x < g.w; ++x) {
                std::uint8_t value = 0;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // One bit a pixel, highest bit first: x = 10 is in byte 1 under mask 0x20.
                    value = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
                } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    value = row[x];
                }
                coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.w) +
                         static_cast<std::size_t>(x)] = value;
            }
        }
        g.image = atlas.Insert(g.w, g.h, coverage, g.w, g.slot);
        // Warned once per shaper, and not at all when it runs without a renderer.
        if (!g.image && renderer != nullptr && !warnedOversize) {
            warnedOversize = true;
            zt::Log::Warning("FontShaper: a glyph did not fit in the atlas and is not drawn");
        }
        return g;
    }

    // Fills fontOf, scriptOf and missing for every character. The chain must not be empty. Strong
    // characters pick the first font in the chain that covers them; neutral ones are settled
    // afterwards from their neighbours, so a space or comma does not split a run.
    void AssignFonts(const std::vector<std::size_t>& chain) {
        const std::size_t n = text.size();
        fontOf.assign(n, chain.front());
        scriptOf.assign(n, HB_SCRIPT_COMMON);
        missing.assign(n, false);
        std::vector<bool> neutral(n, false);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t cp = text[i];
            scriptOf[i] = hb_unicode_script(unicode, cp);
            neutral[i] = Neutral(scriptOf[i]) || Invisible(unicode, cp);
            if (neutral[i]) continue;
            auto it = std::find_if(chain.begin(), chain.end(),
                                   [&](std::size_t f) { return Covers(f, cp); });
            if (it != chain.end()) {
                fontOf[i] = *it;
            } else {
                missing[i] = true;
            }
        }
        // Neutral characters follow the character before them, or the one after
        // at the start of the text, when that font has them.
        std::size_t next = n;  // next strong character after i
        std::vector<std::size_t> nextStrong(n, n);
        // Walking backwards records the nearest strong character after each position: for "a b"
        // the result is 2, 2, 3, where 3 is the length and means none.
        for (std::size_t i = n; i-- > 0;) {
            nextStrong[i] = next;
            if (!neutral[i]) next = i;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!neutral[i]) continue;
            const std::uint32_t cp = text[i];
            const bool invisible = Invisible(unicode, cp);
            // Not n: that is a text length, and may well be a face's index too.
            constexpr std::size_t kNoFace = static_cast<std::size_t>(-1);
            std::size_t chosen = kNoFace;
            // Going forwards, the previous character's font is already final, so a whole stretch
            // of spaces inherits it. Invisible characters need no coverage: a joiner must stay
            // with its neighbour, or the letters around it would be shaped apart.
            if (i > 0 && (invisible || Covers(fontOf[i - 1], cp))) {
                chosen = fontOf[i - 1];
            } else if (nextStrong[i] < n && (invisible || Covers(fontOf[nextStrong[i]], cp))) {
                chosen = fontOf[nextStrong[i]];
            } else {
                auto it = std::find_if(chain.begin(), chain.end(),
                                       [&](std::size_t f) { return Covers(f, cp); });
                if (it != chain.end()) chosen = *it;
            }
            if (chosen == kNoFace) {
                chosen = i > 0 ? fontOf[i - 1] : chain.front();
                missing[i] = !invisible;
            }
            fontOf[i] = chosen;
        }
        // Neutral scripts take their neighbours' so they shape within the run.
        hb_script_t last = HB_SCRIPT_INVALID;
        // The forward pass hands each script on to the neutral characters behind it.
        for (std::size_t i = 0; i < n; ++i) {
            if (!Neutral(scriptOf[i])) {
                last = scriptOf[i];
            } else if (last != HB_SCRIPT_INVALID) {
                scriptOf[i] = last;
            }
        }
        // Only neutral characters at the very start are left now, and they take the script that
        // follows: in "12 ab" the digits become Latin. Text with no strong script at all, such as
        // "123", becomes Latin too.
        last = HB_SCRIPT_LATIN;
        for (std::size_t i = n; i-- > 0;) {
            if (!Neutral(scriptOf[i])) {
                last = scriptOf[i];
            } else {
                scriptOf[i] = last;
            }
        }
    }

    // Gives each character its bidi level: even levels read left to right, odd ones right to left.
    // rtl sets the direction of the paragraph, not of each character.
    void Levels(bool rtl) {
        const std::size_t n = text.size();
        const auto len = static_cast<FriBidiStrIndex>(n);
        types.resize(n);
        brackets.resize(n);
        levels.assign(n, static_cast<FriBidiLevel>(rtl ? 1 : 0));
        fribidi_get_bidi_types(text.data(), len, types.data());
        // Needs the types from the line above.
        fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
        FriBidiParType base = rtl ? static_cast<FriBidiParType>(FRIBIDI_PAR_RTL)
                                  : static_cast<FriBidiParType>(FRIBIDI_PAR_LTR);
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                                levels.data()) == 0) {
            // The call returns 0 on failure; the whole text is then laid out in the paragraph's
            // direction.
            levels.assign(n, static_cast<FriBidiLevel>(rtl ? 1 : 0));
            return;
        }
        // Trailing white space takes the paragraph level (rule L1).
        for (std::size_t i = n; i-- > 0;) {
            if (types[i] != static_cast<FriBidiCharType>(FRIBIDI_TYPE_WS) &&
                types[i] != static_cast<FriBidiCharType>(FRIBIDI_TYPE_BN)) {
                break;
            }
            levels[i] = static_cast<FriBidiLevel>(rtl ? 1 : 0);
        }
    }

    // Cuts the text into the longest stretches with equal level, font and script, then puts them
    // in left-to-right screen order. Whole runs move and their characters do not, because HarfBuzz
    // itself returns the glyphs of a right-to-left run in visual order.
    void VisualRuns() {
        order.clear();
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n;) {
            Run r{i, 1, levels[i], fontOf[i], scriptOf[i]};
            while (i + r.length < n && levels[i + r.length] == r.level &&
                   fontOf[i + r.length] == r.face && scriptOf[i + r.length] == r.script) {
                ++r.length;
            }
            order.push_back(r);
            i += r.length;
        }
        // Rule L2: from the highest level down to the lowest odd one, reverse every
        // stretch of runs at that level or above.
        int highest = 0, lowestOdd = 127;
        for (const Run& r : order) {
            highest = std::max(highest, r.level);
            if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, r.level);
        }
        // Runs A B C D E at levels 0, 1, 2, 1, 0: level 2 reverses C alone, then level 1 reverses
        // B C D, giving A D C B E.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t i = 0; i < order.size();) {
                if (order[i].level < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < order.size() && order[j].level >= level) ++j;
                std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                             order.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
    }

    // Does the uncached work for Shape. Quads are placed relative to a pen that starts at 0 on the
    // baseline, with y growing downwards.
    engine::ShapedRun ShapeText(std::string_view utf8, float pixelSize, engine::FontStyle style,
                                bool rtl) {
        engine::ShapedRun out;
        // The mask keeps the index inside the four chains.
        const auto& chain = Resolve(static_cast<std::size_t>(style) & 3u);
        DecodeUtf8(utf8, text, offsets);
        // With no font the metrics are estimates that add up to the pixel size, and any visible
        // character other than a space counts as missing.
        if (chain.empty()) {
            for (std::uint32_t cp : text) {
                if (!Invisible(unicode, cp) && cp != ' ') out.missingGlyphs = true;
            }
            out.ascent = pixelSize * 0.8f;
            out.descent = pixelSize * 0.2f;
            return out;
        }
        const float px = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
        // Rounded to 64ths of a pixel, as FreeType and HarfBuzz take it: 16.5 becomes 1056.
        const auto size = static_cast<FT_F26Dot6>(std::lround(px * 64.0f));
        {
            const Face& primary = faces[chain.front()];
            // Font units to pixels: an ascender of 1000 in a 2000-unit em at 20 pixels is 10.
            // FreeType's descender is normally negative, so it is negated. This precedes the
            // empty-text return, so an empty line still has its height.
            out.ascent = static_cast<float>(primary.ft->ascender) * px / primary.unitsPerEm;
            out.descent = -static_cast<float>(primary.ft->descender) * px / primary.unitsPerEm;
        }
        if (text.empty()) return out;
        // Tabs are spaces and other control characters draw nothing.
        for (std::uint32_t& cp : text) {
            // Replaced in place and not removed, because offsets and the clusters below rely on
            // unchanged positions. 0x200B is a zero-width space, which Invisible recognises.
            if (cp == '\t')
                cp = ' ';
            else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
                cp = 0x200B;
        }
        AssignFonts(chain);
        Levels(rtl);
        VisualRuns();
        for (std::size_t i = 0; i < text.size(); ++i)
            out.missingGlyphs = out.missingGlyphs || missing[i];

        // Fractions are kept here and only the drawn positions are rounded, so errors do not add
        // up: advances of 10.5 pixels put glyphs at 0, 11, 21 and 32.
        double pen = 0;  // 26.6 units
        for (const Run& run : order) {
            // Already open: each font AssignFonts hands out is either the chain's front, opened by
            // Resolve, or one that passed Covers.
            Face& face = faces[run.face];
            // A fallback font can reach higher or lower than the first one, so the line grows to
            // hold every run.
            out.ascent =
                std::max(out.ascent, static_cast<float>(face.ft->ascender) * px / face.unitsPerEm);
            out.descent = std::max(out.descent,
                                   -static_cast<float>(face.ft->descender) * px / face.unitsPerEm);
            // Makes HarfBuzz answer in the same 64ths as pen. Set for each run, because the font
            // object serves all sizes.
            hb_font_set_scale(face.hb, static_cast<int>(size), static_cast<int>(size));
            hb_buffer_clear_contents(buffer);
            // The whole text goes in with the run's range marked, so HarfBuzz sees the neighbours
            // and can join Arabic letters across a run's edge. It also makes cluster values
            // positions in text, not in the run.
            hb_buffer_add_codepoints(buffer, text.data(), static_cast<int>(text.size()),
                                     static_cast<unsigned>(run.start),
                                     static_cast<int>(run.length));
            hb_buffer_set_direction(buffer,
                                    run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, run.script);
            // Fills in only what is still unset, here the language.
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(face.hb, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned k = 0; k < count; ++k) {
                const std::size_t cluster = std::min<std::size_t>(info[k].cluster, text.size() - 1);
                // Catches glyphs lost during shaping, which the check of single characters in
                // AssignFonts cannot see.
                if (info[k].codepoint == 0 && !Invisible(unicode, text[cluster]))
                    out.missingGlyphs = true;
                const Glyph& g = GlyphFor(run.face, size, info[k].codepoint);
                if (g.image) {
                    // Each glyph starts on a whole pixel: crisp, and texel-exact.
                    const float x = std::round(static_cast<float>((pen + pos[k].x_offset) / 64.0));
                    const float y = std::round(static_cast<float>(-pos[k].y_offset) / 64.0f);
                    // A glyph with top 12 and height 15 on the baseline spans y from -12 to 3.
                    engine::GlyphQuad q{x + static_cast<float>(g.left),
                                        y - static_cast<float>(g.top),
                                        x + static_cast<float>(g.left + g.w),
                                        y - static_cast<float>(g.top - g.h),
                                        g.slot.u0,
                                        g.slot.v0,
                                        g.slot.u1,
                                        g.slot.v1,
                                        g.slot.texture};
                    out.quads.push_back(q);
                    out.clusters.push_back(offsets[cluster]);
                    // Only the first quad's page; a run can span several, so each quad names its
                    // own texture.
                    if (out.atlas == engine::kNoTexture) out.atlas = g.slot.texture;
                }
                // Added for glyphs without an image too, or spaces would take no room.
                pen += pos[k].x_advance;
            }
        }
        out.advance = static_cast<float>(pen / 64.0);
        return out;
    }
};

FontShaper::FontShaper(engine::Renderer* renderer) : FontShaper(renderer, FindGameFonts()) {}

FontShaper::FontShaper(engine::Renderer* renderer, const FontSet& fonts)
    : impl_(std::make_unique<Impl>(renderer)) {
    // Load trims the regular chain, so the check that follows knows whether a font really opened.
    impl_->Load(fonts);
    if (!HasFonts()) zt::Log::Error("FontShaper: no usable font; text will not be drawn");
}

FontShaper::~FontShaper() = default;

// Returns a copy, so a run stays valid after the cache is emptied. A size that is not finite or
// not above zero gives an empty run and is not cached.
engine::ShapedRun FontShaper::Shape(std::string_view utf8, float pixelSize, engine::FontStyle style,
                                    bool rtl) {
    if (!std::isfinite(pixelSize) || pixelSize <= 0) return {};
    std::string key;
    key.reserve(utf8.size() + 16);
    // Sizes equal in 64ths share an entry: 16 and 16.004 both give 1024. The direction letter ends
    // the digits, so text that starts with a number cannot blur into the size.
    key.append(std::to_string(std::lround(pixelSize * 64.0f)));
    key.push_back(static_cast<char>('0' + static_cast<int>(style)));
    key.push_back(rtl ? 'R' : 'L');
    key.push_back('|');
    key.append(utf8);
    if (auto it = impl_->runs.find(key); it != impl_->runs.end()) return it->second;
    engine::ShapedRun run = impl_->ShapeText(utf8, pixelSize, style, rtl);
    // The whole cache is dropped when full. Rendered glyphs stay, so shaping a text again need not
    // render them anew.
    if (impl_->runs.size() >= kMaxCachedRuns) impl_->runs.clear();
    impl_->runs.emplace(std::move(key), run);
    return run;
}

float FontShaper::LineHeight(float pixelSize) const {
    if (!std::isfinite(pixelSize) || pixelSize <= 0) return 0;
    if (impl_->chains[0].empty()) return pixelSize * 1.2f;
    // The regular style's first face decides for all styles. Load has already opened it, so ft is
    // set.
    const Face& f = impl_->faces[impl_->chains[0].front()];
    return static_cast<float>(f.ft->height) * pixelSize / f.unitsPerEm;
}

// Load has dropped the files that failed from the front, so a chain that is not empty starts with
// an open font.
bool FontShaper::HasFonts() const {
    return !impl_->chains[0].empty();
}

// Lists only opened files, so it can grow as texts reach fallback fonts.
std::vector<std::string> FontShaper::FontFiles() const {
    std::vector<std::string> files;
    for (const Face& f : impl_->faces) {
        if (f.ft != nullptr) files.push_back(f.file);
    }
    return files;
}

std::size_t FontShaper::OpenFaces() const {
    return static_cast<std::size_t>(std::count_if(impl_->faces.begin(), impl_->faces.end(),
                                                  [](const Face& f) { return f.ft != nullptr; }));
}

// Includes blank entries, such as spaces and glyphs that failed to render.
std::size_t FontShaper::CachedGlyphs() const {
    return impl_->glyphs.size();
}

std::size_t FontShaper::AtlasPages() const {
    return impl_->atlas.PageCount();
}

}  // namespace zt::platform
