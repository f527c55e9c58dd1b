// The options menu's picture: the game's picture last shown, shaded, with the menu's panel over
// it, in the game's letters (the title from its glyph sheet, the rest in its font) and colours.
// Laid out in the 640 x 480 picture's units and drawn k times as large into a picture of
// 640k x 480k, so that its text stays sharp in a large window.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/aid_notes.h"
#include "platform/options_menu.h"
#include "platform/platform_internal.h"

namespace {

// The game's colours.
constexpr std::uint32_t kPanel = 0x06061A, kBorder = 0xC8A2FF, kRowLit = 0x3C2A6E, kText = 0xF0F0FF,
                        kLabel = 0xC8C8E6, kValue = 0xFFD678, kTrouble = 0xFF9A5A, kHint = 0x9A9AC4,
                        kChip = 0x1E1E3C, kChipEdge = 0x7A6EB4, kTrack = 0x2A2A50;

// Layout, in picture units.
constexpr int kPanelX = 24, kPanelY = 14, kPanelW = 592, kPanelH = 452;
constexpr int kTabsY = 66, kTabsH = 28, kTabsX = 44, kTabsW = 552;
constexpr int kRowsY = 108, kRowH = 31;
constexpr int kLabelX = 48, kValueEnd = 596;
constexpr int kChipW = 68, kChipGap = 5, kChipH = 23;
// The values' column: close to the labels of the controls, further along on the other pages.
int valueX = 190;
int sliderW = 270;
constexpr int kNoteY = 398, kHintY = 428;

// The letters' sheet of the game: A-Z in tiles 0-25 of 32 x 32 cells, 13 a row.
constexpr const char* kGlyphSheet = "tessabmp\\alffonts.gd1";

struct Fonts {
    int scale = 0;
    bool started = false;
    TTF_Font* sized[64] = {};
    SDL_Surface* glyphs = nullptr;
} fonts;

TTF_Font* Font(int size) {
    size *= fonts.scale;
    if (size < 1 || size >= 64) return nullptr;
    if (fonts.sized[size]) return fonts.sized[size];
    if (!fonts.started) {
        if (TTF_Init() != 0) return nullptr;
        fonts.started = true;
    }
    fonts.sized[size] = OpenTextFont(size);
    return fonts.sized[size];
}

void Release() {
    for (TTF_Font*& f : fonts.sized) {
        if (f) TTF_CloseFont(f);
        f = nullptr;
    }
    if (fonts.glyphs) SDL_FreeSurface(fonts.glyphs);
    fonts.glyphs = nullptr;
    if (fonts.started) TTF_Quit();
    fonts.started = false;
}

// Drawing into the picture: every coordinate in picture units, times k.
struct Canvas {
    SDL_Surface* to;
    int k;

    void Fill(int x, int y, int w, int h, std::uint32_t rgb, int alpha) {
        SDL_Rect r{x * k, y * k, w * k, h * k};
        SDL_Rect all{0, 0, to->w, to->h};
        if (!SDL_IntersectRect(&r, &all, &r)) return;
        auto* pixels = static_cast<std::uint32_t*>(to->pixels);
        int pitch = to->pitch / 4;
        std::uint32_t a = static_cast<std::uint32_t>(alpha), na = 255 - a;
        std::uint32_t sr = (rgb >> 16) & 255, sg = (rgb >> 8) & 255, sb = rgb & 255;
        for (int j = r.y; j < r.y + r.h; ++j) {
            std::uint32_t* row = pixels + j * pitch;
            for (int i = r.x; i < r.x + r.w; ++i) {
                std::uint32_t d = row[i];
                std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
                row[i] = 0xFF000000u | ((sr * a + dr * na) / 255) << 16 | ((sg * a + dg * na) / 255) << 8 |
                         ((sb * a + db * na) / 255);
            }
        }
    }

    void Frame(int x, int y, int w, int h, std::uint32_t rgb, int thick = 1) {
        Fill(x, y, w, thick, rgb, 255);
        Fill(x, y + h - thick, w, thick, rgb, 255);
        Fill(x, y, thick, h, rgb, 255);
        Fill(x + w - thick, y, thick, h, rgb, 255);
    }

    // Blends an ARGB picture with its own alpha at pixel (px, py) of the picture drawn into.
    void Put(SDL_Surface* s, int px, int py) {
        auto* out = static_cast<std::uint32_t*>(to->pixels);
        int pitch = to->pitch / 4;
        for (int j = 0; j < s->h; ++j) {
            int y = py + j;
            if (y < 0 || y >= to->h) continue;
            const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + j * s->pitch);
            for (int i = 0; i < s->w; ++i) {
                int x = px + i;
                if (x < 0 || x >= to->w) continue;
                std::uint32_t p = in[i], a = p >> 24;
                if (a == 0) continue;
                std::uint32_t& d = out[y * pitch + x];
                std::uint32_t na = 255 - a;
                d = 0xFF000000u | ((((p >> 16) & 255) * a + ((d >> 16) & 255) * na) / 255) << 16 |
                    ((((p >> 8) & 255) * a + ((d >> 8) & 255) * na) / 255) << 8 | (((p & 255) * a + (d & 255) * na) / 255);
            }
        }
    }

    // The width of a text in picture units.
    static int Width(const std::string& text, int size, bool bold = false) {
        TTF_Font* font = Font(size);
        if (!font || text.empty()) return 0;
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return (w + fonts.scale - 1) / fonts.scale;
    }

    // Text at (x, y) (its top), or centred on x when centre; its width in picture units.
    int Text(const std::string& text, int x, int y, int size, std::uint32_t rgb, bool centre = false, bool bold = false,
             int widest = 0) {
        TTF_Font* font = Font(size);
        if (!font || text.empty()) return 0;
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        std::string shown = text;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, shown.c_str(), &w, &h);
        // Too wide for its place: cut, with an ellipsis.
        while (widest > 0 && w > widest * k && shown.size() > 1) {
            shown.pop_back();
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
            TTF_SizeUTF8(font, (shown + "…").c_str(), &w, &h);
            if (w <= widest * k) shown += "…";
        }
        SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, shown.c_str(), c);
        if (!s) return 0;
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        int px = centre ? x * k - argb->w / 2 : x * k;
        if (argb) Put(argb, px, y * k);
        int width = (s->w + k - 1) / k;
        if (argb != s) SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
        return width;
    }

    // Capital letters from the game's glyph sheet, `cell` units a glyph, centred on x.
    void Glyphs(const char* text, int x, int y, int cell, int spacing) {
        // Tried again while it is not there (in the page, a file of the data set on its way).
        if (!fonts.glyphs) fonts.glyphs = DecodePicture(ResolvePath(kGlyphSheet), true, false, nullptr);
        int n = static_cast<int>(std::strlen(text));
        int left = x - (spacing * (n - 1) + cell) / 2;
        if (!fonts.glyphs) {
            Text(text, x, y, cell * 2 / 3, kValue, true, true);
            return;
        }
        for (int i = 0; i < n; ++i) {
            if (text[i] < 'A' || text[i] > 'Z') continue;
            int tile = text[i] - 'A';
            // Each glyph put down whole multiples of its own size where it can be.
            int size = cell * k;
            SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!g) continue;
            SDL_Rect src{tile % 13 * 32, tile / 13 * 32, 32, 32};
            SDL_SetSurfaceBlendMode(fonts.glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{0, 0, size, size};
            SDL_BlitScaled(fonts.glyphs, &src, g, &dst);
            Put(g, (left + i * spacing) * k, y * k);
            SDL_FreeSurface(g);
        }
    }
};

void DrawRow(OptionsMenu& menu, Canvas& c, const OptionsItem& item, int row, int y) {
    bool lit = row == menu.Row();
    if (lit) c.Fill(kPanelX + 8, y, kPanelW - 16, kRowH - 3, kRowLit, 200);
    if (lit) c.Fill(kPanelX + 8, y, 3, kRowH - 3, kValue, 255);
    menu.spots.push_back({{kPanelX + 8, y, kPanelW - 16, kRowH - 3}, OptionsSpot::Row, row, 0});
    int textY = y + 6;
    int widest = item.kind == OptionsItem::Defaults ? kValueEnd - kLabelX : valueX - kLabelX - 8;
    c.Text(item.label, kLabelX, textY, 15, lit ? kText : kLabel, false, lit, widest);

    const SettingInfo* info = item.setting ? FindSetting(item.setting) : nullptr;
    // A number of a few steps reads as a choice.
    bool fewSteps = item.kind == OptionsItem::Number && info && info->high - info->low <= 16;
    if (fewSteps) {
        c.Text("‹  " + menu.ValueText(item) + "  ›", valueX, textY, 15, lit ? kValue : kText);
        return;
    }
    switch (item.kind) {
        case OptionsItem::Defaults:
            break;
        case OptionsItem::Choice: {
            std::string value = menu.ValueText(item);
            int w = c.Text("‹  " + value + "  ›", valueX, textY, 15, lit ? kValue : kText);
            (void)w;
            break;
        }
        case OptionsItem::Number: {
            int trackY = y + kRowH / 2 - 3;
            c.Fill(valueX, trackY, sliderW, 5, kTrack, 255);
            int filled = static_cast<int>(menu.SliderShare(item) * sliderW + 0.5);
            c.Fill(valueX, trackY, filled, 5, lit ? kValue : kChipEdge, 255);
            c.Fill(valueX + filled - 4, trackY - 5, 8, 15, lit ? kText : kLabel, 255);
            c.Text(menu.ValueText(item), valueX + sliderW + 16, textY, 15, lit ? kValue : kText, false, false,
                   kValueEnd - valueX - sliderW - 16);
            menu.spots.push_back({{valueX - 6, y, sliderW + 12, kRowH - 3}, OptionsSpot::Slider, row, 0});
            break;
        }
        case OptionsItem::Binding: {
            std::vector<int> inputs = menu.Inputs(item.action);
            int x = valueX;
            int chipY = y + (kRowH - 3 - kChipH) / 2;
            for (int i = 0; i < static_cast<int>(inputs.size()); ++i) {
                bool chosen = lit && menu.Column() == i;
                bool twice = !menu.AlsoBoundTo(inputs[i], item.action).empty();
                c.Fill(x, chipY, kChipW, kChipH, chosen ? 0x4A3A8A : kChip, 255);
                c.Frame(x, chipY, kChipW, kChipH, chosen ? kValue : twice ? kTrouble : kChipEdge, chosen ? 2 : 1);
                c.Text(menu.InputLabel(inputs[i]), x + kChipW / 2, chipY + 4, 12, twice ? kTrouble : kText, true, false,
                       kChipW - 6);
                menu.spots.push_back({{x, chipY, kChipW, kChipH}, OptionsSpot::Chip, row, i});
                x += kChipW + kChipGap;
            }
            if (static_cast<int>(inputs.size()) < OptionsMenu::kMostInputs) {
                bool chosen = lit && menu.Column() == static_cast<int>(inputs.size());
                bool waiting = chosen && menu.Capturing();
                int w = waiting ? kChipW : 26;
                c.Fill(x, chipY, w, kChipH, chosen ? 0x4A3A8A : kChip, 255);
                c.Frame(x, chipY, w, kChipH, chosen ? kValue : kChipEdge, chosen ? 2 : 1);
                c.Text(waiting ? "…" : "+", x + w / 2, chipY + 2, 15, chosen ? kValue : kLabel, true, true);
                menu.spots.push_back({{x, chipY, w, kChipH}, OptionsSpot::Add, row, static_cast<int>(inputs.size())});
                x += w + kChipGap;
            }
            if (lit && menu.Column() < static_cast<int>(inputs.size()) && !menu.Capturing()) {
                int w = 50;
                c.Frame(x, chipY, w, kChipH, kTrouble, 1);
                c.Text("Clear", x + w / 2, chipY + 4, 12, kTrouble, true);
                menu.spots.push_back({{x, chipY, w, kChipH}, OptionsSpot::Clear, row, menu.Column()});
            }
            break;
        }
    }
}

// The keys that move through the page in hand, for its line of help.
std::string Hints(const OptionsMenu& menu, const OptionsItem* item) {
    if (menu.Capturing()) return "Any key or pad button binds it  ·  F1 or Back: leave it as it is";
    std::string h = "↑↓ choose  ·  ";
    if (!item) return h;
    switch (item->kind) {
        case OptionsItem::Binding: h += "Enter/A bind  ·  Del/X clear"; break;
        case OptionsItem::Defaults: h += "Enter/A every default again"; break;
        default: h += "←→ change"; break;
    }
    return h + "  ·  Tab/LB/RB page  ·  Esc/Back close";
}

// The fonts' sizes for pictures k times as large as the game's.
void ScaleFonts(int k) {
    if (fonts.scale == k) return;
    for (TTF_Font*& f : fonts.sized) {
        if (f) TTF_CloseFont(f);
        f = nullptr;
    }
    fonts.scale = k;
}

}  // namespace

void DrawOptionsMenu(OptionsMenu& menu, SDL_Surface* overlay) {
    int k = std::max(1, overlay->w / kScreenWidth);
    ScaleFonts(k);
    Canvas c{overlay, k};
    menu.spots.clear();
    // The game's picture under it, dimmed, so that it is plainly not playing.
    c.Fill(0, 0, kScreenWidth, kScreenHeight, 0x000000, 110);
    c.Fill(kPanelX, kPanelY, kPanelW, kPanelH, kPanel, 228);
    c.Frame(kPanelX, kPanelY, kPanelW, kPanelH, kBorder, 2);
    c.Frame(kPanelX + 4, kPanelY + 4, kPanelW - 8, kPanelH - 8, 0x4A3A8A, 1);
    c.Glyphs("OPTIONS", kScreenWidth / 2, kPanelY + 12, 32, 22);

    // Close, top right.
    int closeX = kPanelX + kPanelW - 74, closeY = kPanelY + 16;
    c.Frame(closeX, closeY, 60, 24, kChipEdge, 1);
    c.Text("Close", closeX + 30, closeY + 4, 13, kLabel, true);
    menu.spots.push_back({{closeX, closeY, 60, 24}, OptionsSpot::Close, 0, 0});

    const std::vector<OptionsPage>& pages = menu.Pages();
    int tabW = kTabsW / static_cast<int>(pages.size());
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        int x = kTabsX + i * tabW;
        bool on = i == menu.Page();
        if (on) c.Fill(x + 2, kTabsY, tabW - 4, kTabsH, 0x4A3A8A, 255);
        c.Fill(x + 2, kTabsY + kTabsH - 2, tabW - 4, 2, on ? kValue : kChipEdge, 255);
        c.Text(pages[i].title, x + tabW / 2, kTabsY + 5, 15, on ? kText : kHint, true, on);
        menu.spots.push_back({{x, kTabsY, tabW, kTabsH}, OptionsSpot::Tab, i, 0});
    }

    const OptionsPage& page = pages[menu.Page()];
    bool bindings = !page.items.empty() && page.items[0].kind == OptionsItem::Binding;
    valueX = bindings ? 190 : 300;
    sliderW = bindings ? 270 : 180;
    for (int r = 0; r < static_cast<int>(page.items.size()); ++r) DrawRow(menu, c, page.items[r], r, kRowsY + r * kRowH);

    // The row in hand: an input it shares with another action is said plainly.
    const OptionsItem* item = menu.Row() < static_cast<int>(page.items.size()) ? &page.items[menu.Row()] : nullptr;
    std::string note = menu.Note();
    bool trouble = menu.NoteIsTrouble();
    if (note.empty() && item && item->kind == OptionsItem::Binding) {
        for (int input : menu.Inputs(item->action)) {
            std::vector<int> also = menu.AlsoBoundTo(input, item->action);
            if (also.empty()) continue;
            note = menu.InputLabel(input) + " is bound to " + item->label + " and to " + kBoundActions[also[0]].label + ".";
            trouble = true;
            break;
        }
    }
    if (!note.empty()) c.Text(note, kScreenWidth / 2, kNoteY, 13, trouble ? kTrouble : kValue, true, false, kPanelW - 24);
    c.Fill(kPanelX + 16, kHintY - 8, kPanelW - 32, 1, 0x4A3A8A, 255);
    c.Text(Hints(menu, item), kScreenWidth / 2, kHintY, 12, kHint, true, false, kPanelW - 24);
}

// The aids' notes: a panel of the menu's, small, below the heads-up display at the top of the
// picture, where the heroine's play seldom is.
SDL_Surface* DrawAidNote(const AidNotesView& view, AidNoteKind kind, int k, SDL_Rect& place) {
    constexpr int kTop = 60, kPad = 10, kMarkerRight = 630, kWidest = 300;
    constexpr int kSize = 15, kHintSize = 12;
    constexpr std::uint32_t kSeeThrough = 215;
    bool marker = kind == AidNoteKind::Marker;
    const std::string& text = marker ? view.marker : view.caption;
    if (text.empty()) return nullptr;
    k = std::max(1, k);
    ScaleFonts(k);
    int w = std::min(kWidest, Canvas::Width(text, kSize, marker) + 2 * kPad);
    bool hint = marker && !view.hint.empty();
    if (hint) w = std::max(w, std::min(kWidest, Canvas::Width(view.hint, kHintSize) + 2 * kPad));
    int h = hint ? 44 : 28;
    place = marker ? SDL_Rect{kMarkerRight - w, kTop, w, h} : SDL_Rect{(kScreenWidth - w) / 2, kTop, w, h};
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, w * k, h * k, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!box) return nullptr;
    Canvas c{box, k};
    c.Fill(0, 0, w, h, kPanel, 255);
    std::uint32_t edge = marker ? kBorder : view.trouble ? kTrouble : kChipEdge;
    c.Frame(0, 0, w, h, edge, 1);
    if (marker) c.Fill(0, 0, 3, h, kValue, 255);  // the lit row's mark
    std::uint32_t colour = marker ? kValue : view.trouble ? kTrouble : kText;
    c.Text(text, w / 2, 5, kSize, colour, true, marker, w - 2 * kPad);
    if (hint) c.Text(view.hint, w / 2, 25, kHintSize, kHint, true, false, w - 2 * kPad);
    // The panel lets the game show through a little; its letters and edges do not.
    auto* pixels = static_cast<std::uint32_t*>(box->pixels);
    for (int y = 0; y < box->h; ++y) {
        std::uint32_t* row = pixels + y * box->pitch / 4;
        for (int x = 0; x < box->w; ++x)
            if ((row[x] & 0xFFFFFF) == kPanel) row[x] = kSeeThrough << 24 | kPanel;
    }
    return box;
}

void ReleaseOptionsDrawing() { Release(); }
