// The image table: pictures loaded once, and the handles the game draws with.
//
// A picture file becomes one sheet; GfxLoadImage makes one image covering it all,
// GfxLoadImageTiles one image per tile, each a source rectangle on the shared sheet.
// A handle carries the slot's index and a generation, so a released handle stays invalid when
// its slot is reused.
//
// A sheet keeps a run-length coded copy of each of its images' rectangles, which draws at their
// own size copy straight into the back buffer, and the whole decoded picture once a draw that
// scales, turns or blends needs it. The mirrored copies of a tile sheet's tiles are cut while
// loading, from the same decoding, so that nobody turning round waits for them; those of a
// whole picture, which the game never mirrors, only on its first mirrored draw.
//
// A picture is decoded once for the run: loading a file whose sheet is in use, or was used
// before, takes that sheet again, as long as the file (and its alpha companion) are still the
// same. Map loads, which release and load their pictures each time, then cost next to nothing;
// the pictures the game names ahead are decoded before their first load too (pictures_ahead.cpp),
// and kept here as if loaded and released.
//
// A picture whose file has not arrived yet (arriving_files.cpp) is loaded all the same: its
// sheet takes the size the file was announced with, so its handles are the ones a load of the
// file would give; the sheet waits, with no pixels, until the file is there and is decoded
// (in spare time, or by the first draw, which waits for the file if need be).

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform_internal.h"

namespace {

// A run-length coded copy of one rectangle of a sheet, for direct drawing, in bands of rows.
// SDL codes each band for the back buffer the first time it is copied there, which for a whole
// screen's picture takes about a millisecond in one go; in bands, spare time can have it done
// a little at a time (PrepareDirectCopies). A rectangle of up to kWholeRows rows is one band.
// A band is ready once SDL has coded it (SDL_RLEACCEL).
using DirectCopy = std::vector<SDL_Surface*>;  // empty: none
constexpr int kWholeRows = 128;
constexpr int kBandRows = 64;

// The direct copies of one rectangle of a sheet, as is and mirrored. The images of that
// rectangle share them; they live as long as their sheet.
struct Cut {
    SDL_Rect src;
    DirectCopy direct[2];
    bool mirror = false;  // of a sheet waiting for its file: the mirror is to be cut too
};

struct Sheet {
    std::string path;
    int width = 0;
    int height = 0;
    bool hasTransparency = false;
    bool mirrorsMissing = false;  // a direct copy lacks its mirror
    bool waiting = false;  // loaded before its file arrived: no pixels yet, its cuts to be made
    SDL_Surface* pixels = nullptr;  // the keyed picture, for direct draws that scale or blend
    bool pixelsFailed = false;
    int images = 0;  // loaded images cut from this sheet; a sheet with none is kept for reuse
    PictureStamp stamp;
    std::vector<Cut> cuts;
};

struct ImageSlot {
    int sheet = -1;  // -1: free
    SDL_Rect src{};
    int generation = 0;
    int cut = -1;  // its sheet's direct copy of src
    std::vector<InkSpan> ink;  // where src has anything to draw, once a turned draw needed it
    bool inkKnown = false;
};

constexpr int kMaxImageSlots = 0xFFFF;  // the index takes the low 16 bits of a handle
constexpr int kMaxGeneration = 0x7FFF;  // the generation the next 15, so handles stay positive

std::vector<Sheet> sheets;
std::vector<int> freeSheets;
std::vector<ImageSlot> images;
std::vector<int> freeImages;
bool copiesReady = true;  // no band is waiting to be coded for the back buffer

void FreeCopy(DirectCopy& copy) {
    for (SDL_Surface* band : copy) SDL_FreeSurface(band);
    copy.clear();
}

// A run-length coded copy of rectangle r of an ARGB picture, as one surface; mirrored left to
// right when asked.
SDL_Surface* CutBand(SDL_Surface* picture, const SDL_Rect& r, bool mirrored) {
    SDL_Surface* s = NewArgbSurface(r.w, r.h);
    if (!s) return nullptr;
    for (int y = 0; y < r.h; ++y) {
        const Uint8* from = static_cast<const Uint8*>(picture->pixels) +
                            static_cast<std::size_t>(r.y + y) * picture->pitch + static_cast<std::size_t>(r.x) * 4;
        Uint8* to = static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        if (!mirrored) {
            std::memcpy(to, from, static_cast<std::size_t>(r.w) * 4);
            continue;
        }
        const Uint32* fromPixels = reinterpret_cast<const Uint32*>(from);
        Uint32* toPixels = reinterpret_cast<Uint32*>(to);
        for (int x = 0; x < r.w; ++x) toPixels[x] = fromPixels[r.w - 1 - x];
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(s, 1);
    return s;
}

// The direct copy of rectangle r of an ARGB picture, band by band; empty when it cannot be made.
DirectCopy CutDirect(SDL_Surface* picture, const SDL_Rect& r, bool mirrored = false) {
    const int rows = r.h <= kWholeRows ? r.h : kBandRows;
    DirectCopy copy;
    for (int top = 0; top < r.h; top += rows) {
        SDL_Surface* band = CutBand(picture, SDL_Rect{r.x, r.y + top, r.w, std::min(rows, r.h - top)}, mirrored);
        if (!band) {
            FreeCopy(copy);
            break;
        }
        copy.push_back(band);
    }
    if (!copy.empty()) copiesReady = false;
    return copy;
}

// Copies a direct copy into the back buffer with its top-left corner at (x, y).
void DrawDirect(const DirectCopy& copy, int x, int y) {
    for (SDL_Surface* band : copy) {
        SDL_Rect to{x, y, 0, 0};
        SDL_BlitSurface(band, nullptr, gfx.target, &to);
        y += band->h;
    }
}

// Has SDL code a band for the back buffer now: one pixel copied into the back buffer, which is
// then put back as it was.
void PrepareBand(SDL_Surface* band) {
    Uint32* corner = static_cast<Uint32*>(gfx.target->pixels);
    const Uint32 kept = *corner;
    SDL_Rect from{0, 0, 1, 1};
    SDL_Rect to{0, 0, 1, 1};
    SDL_SetClipRect(gfx.target, nullptr);
    SDL_BlitSurface(band, &from, gfx.target, &to);
    *corner = kept;
}

// Codes the bands of one sheet not yet coded for the back buffer while more() says so; true
// when none is left.
bool PrepareSheetCopies(Sheet& s, const std::function<bool()>& more) {
    for (Cut& c : s.cuts) {
        for (DirectCopy& copy : c.direct) {
            for (SDL_Surface* band : copy) {
                if (band->flags & SDL_RLEACCEL) continue;
                if (!more()) return false;
                PrepareBand(band);
            }
        }
    }
    return true;
}

void ReleaseSheet(int index) {
    Sheet& s = sheets[index];
    if (s.pixels) SDL_FreeSurface(s.pixels);
    for (Cut& c : s.cuts) {
        for (DirectCopy& copy : c.direct) FreeCopy(copy);
    }
    s = Sheet{};
    freeSheets.push_back(index);
}

// The sheet already decoded from this very file, or -1 (always for a file that is not there).
// A kept sheet whose file has changed since is released.
int FindSheet(const std::string& path, const PictureStamp& stamp) {
    if (stamp.picture == FileStamp{}) return -1;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Sheet& s = sheets[i];
        if (s.path.empty() || s.path != path || s.waiting) continue;  // free, another file, or not there yet
        if (s.stamp == stamp) return static_cast<int>(i);
        if (s.images == 0) ReleaseSheet(static_cast<int>(i));
    }
    return -1;
}

// A free sheet for the file at path, of the given size.
int NewSheet(const std::string& path, int width, int height) {
    int index;
    if (!freeSheets.empty()) {
        index = freeSheets.back();
        freeSheets.pop_back();
    } else {
        index = static_cast<int>(sheets.size());
        sheets.emplace_back();
    }
    Sheet& s = sheets[index];
    s.path = path;
    s.width = width;
    s.height = height;
    return index;
}

// A new sheet for the keyed picture decoded from the file at path.
int NewSheet(const std::string& path, const PictureStamp& stamp, const SDL_Surface* picture, bool hasTransparency) {
    int index = NewSheet(path, picture->w, picture->h);
    sheets[index].hasTransparency = hasTransparency;
    sheets[index].stamp = stamp;
    return index;
}

// The sheet loaded before its file arrived, still waiting for it, or -1.
int WaitingSheet(const std::string& path) {
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].waiting && sheets[i].path == path) return static_cast<int>(i);
    }
    return -1;
}

// A sheet for a picture whose file has not arrived: its announced size, no pixels.
int NewWaitingSheet(const std::string& path, int width, int height) {
    int index = NewSheet(path, width, height);
    sheets[index].waiting = true;
    return index;
}

// A waiting sheet given its keyed picture (taken over and freed): its stamp, and every cut its
// images asked for, as their loads would have made them from the file. A file that turns out
// other than announced leaves the sheet with nothing to draw.
void FillSheet(int index, SDL_Surface* picture, bool hasTransparency) {
    Sheet& s = sheets[index];
    s.waiting = false;
    s.stamp = StampOfPicture(s.path);
    if (!picture || picture->w != s.width || picture->h != s.height) {
        s.pixelsFailed = true;
        if (picture) SDL_FreeSurface(picture);
        return;
    }
    s.hasTransparency = hasTransparency;
    for (Cut& c : s.cuts) {
        c.direct[0] = CutDirect(picture, c.src);
        if (c.mirror) c.direct[1] = CutDirect(picture, c.src, true);
        if (c.direct[1].empty()) s.mirrorsMissing = true;
    }
    SDL_FreeSurface(picture);
}

// A waiting sheet whose file is there: decoded now (or finished, if spare time had begun it).
void FillWaitingSheet(int index) {
    const std::string path = sheets[index].path;
    FinishPictureAhead(path);
    if (!sheets[index].waiting) return;
    bool hasTransparency = false;
    SDL_Surface* picture = DecodePicture(path, true, false, &hasTransparency);
    FillSheet(index, picture, hasTransparency);
}

// Before a draw of a waiting sheet: its file (waited for if need be), decoded. False when there
// is still nothing to draw.
bool ArriveAndFill(int index) {
    const std::string path = sheets[index].path;
    WaitForArrival(path);
    if (FileComing(path)) return false;
    if (sheets[index].waiting) FillWaitingSheet(index);
    return !sheets[index].pixelsFailed;
}

// The sheet of the picture at path, or -1 when it cannot be decoded: the one decoded before
// (or ahead) from the same file, else a new one. A newly decoded picture is handed back in
// picture (the caller frees it) to cut the direct copies.
int LoadSheet(const std::string& path, SDL_Surface** picture) {
    *picture = nullptr;
    if (!gfx.target) return -1;
    if (int waiting = WaitingSheet(path); waiting >= 0) {
        // Loaded before: once its file is there, the load decodes it as any load does.
        if (!FileComing(path)) FillWaitingSheet(waiting);
        return waiting;
    }
    if (int w, h; ComingPicture(path, w, h)) return NewWaitingSheet(path, w, h);
    FinishPictureAhead(path);
    const PictureStamp stamp = StampOfPicture(path);
    if (int known = FindSheet(path, stamp); known >= 0) return known;
    bool hasTransparency = false;
    SDL_Surface* surface = DecodePicture(path, true, false, &hasTransparency);
    if (!surface) return -1;
    *picture = surface;
    return NewSheet(path, stamp, surface, hasTransparency);
}

SDL_Surface* Redecode(const Sheet& s, bool keyed, bool mirrored);

// The sheet's direct copy of rectangle src, made when there is none yet, with its mirror when
// `mirror` says so. *picture is the decoded picture to cut it from; when null, the picture is
// decoded again into it (the caller frees it). -1 when it cannot be made.
int CutFor(int sheetIndex, const SDL_Rect& src, SDL_Surface** picture, bool mirror) {
    Sheet& s = sheets[sheetIndex];
    for (std::size_t i = 0; i < s.cuts.size(); ++i) {
        if (SDL_RectEquals(&s.cuts[i].src, &src)) {
            if (s.waiting) s.cuts[i].mirror = s.cuts[i].mirror || mirror;
            return static_cast<int>(i);
        }
    }
    if (s.waiting) {
        // Cut once the file is there.
        s.cuts.push_back(Cut{src, {}, mirror});
        return static_cast<int>(s.cuts.size()) - 1;
    }
    if (!*picture) *picture = Redecode(s, true, false);
    if (!*picture) return -1;
    DirectCopy copy = CutDirect(*picture, src);
    if (copy.empty()) return -1;
    DirectCopy mirrored = mirror ? CutDirect(*picture, src, true) : DirectCopy{};
    if (mirrored.empty()) s.mirrorsMissing = true;  // the next mirrored draw makes it
    s.cuts.push_back(Cut{src, {std::move(copy), std::move(mirrored)}, false});
    return static_cast<int>(s.cuts.size()) - 1;
}

ImageHandle NewImage(int sheet, const SDL_Rect& src, SDL_Surface** picture, bool mirror) {
    int index;
    if (!freeImages.empty()) {
        index = freeImages.back();
        freeImages.pop_back();
    } else {
        if (images.size() >= static_cast<std::size_t>(kMaxImageSlots)) return -1;
        index = static_cast<int>(images.size());
        images.emplace_back();
    }
    ImageSlot& slot = images[index];
    slot.sheet = sheet;
    slot.src = src;
    slot.cut = CutFor(sheet, src, picture, mirror);
    slot.ink.clear();
    slot.inkKnown = false;
    sheets[sheet].images += 1;
    return slot.generation << 16 | (index + 1);
}

ImageSlot* Lookup(ImageHandle handle) {
    if (handle <= 0) return nullptr;
    int index = (handle & 0xFFFF) - 1;
    if (index < 0 || index >= static_cast<int>(images.size())) return nullptr;
    ImageSlot& slot = images[index];
    if (slot.sheet < 0 || slot.generation != (handle >> 16)) return nullptr;
    return &slot;
}

void ReleaseImage(int index) {
    ImageSlot& slot = images[index];
    int sheet = slot.sheet;
    slot.sheet = -1;
    slot.cut = -1;
    slot.generation = slot.generation >= kMaxGeneration ? 0 : slot.generation + 1;
    freeImages.push_back(index);
    sheets[sheet].images -= 1;  // with none left, the sheet stays for the next load of its file
}

// The picture at the sheet's path decoded again, if it still matches the sheet.
SDL_Surface* Redecode(const Sheet& s, bool keyed, bool mirrored) {
    SDL_Surface* surface = DecodePicture(s.path, keyed, mirrored, nullptr);
    // The file may have changed since it was loaded: a twin must match the original's size.
    if (surface && (surface->w != s.width || surface->h != s.height)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

// The mirrored direct copies of every image of a sheet, made together from one decoding.
void MakeDirectMirrors(int sheetIndex) {
    Sheet& s = sheets[sheetIndex];
    s.mirrorsMissing = false;
    SDL_Surface* mirrored = Redecode(s, true, true);
    if (!mirrored) return;
    for (Cut& c : s.cuts) {
        if (!c.direct[1].empty()) continue;
        SDL_Rect r = c.src;
        r.x = s.width - r.x - r.w;
        c.direct[1] = CutDirect(mirrored, r);
    }
    SDL_FreeSurface(mirrored);
}

// The whole keyed picture, kept once a direct draw that scales, turns or blends has needed it,
// or made ahead of that draw.
bool SheetPixels(Sheet& s) {
    if (!s.pixels && !s.pixelsFailed) {
        FinishPictureAhead(s.path);
        if (!s.pixels) s.pixels = Redecode(s, true, false);
        s.pixelsFailed = !s.pixels;
    }
    return s.pixels != nullptr;
}

void FillInvalid(ImageHandle* table, int count) {
    if (!table) return;
    for (int i = 0; i < count; ++i) table[i] = -1;
}

}  // namespace

PictureStamp StampOfPicture(const std::string& resolvedPath) {
    return {StampOfFile(resolvedPath), StampOfFile(CompanionAlphaPath(resolvedPath))};
}

bool PictureDecoded(const std::string& resolvedPath, const PictureStamp& stamp) {
    return FindSheet(resolvedPath, stamp) >= 0;
}

int KeepDecodedPicture(const std::string& resolvedPath, const PictureStamp& stamp, SDL_Surface* picture,
                       bool hasTransparency) {
    int sheet = -1;
    if (gfx.target && !PictureDecoded(resolvedPath, stamp)) {
        sheet = NewSheet(resolvedPath, stamp, picture, hasTransparency);
        CutFor(sheet, SDL_Rect{0, 0, picture->w, picture->h}, &picture, false);
    }
    SDL_FreeSurface(picture);
    return sheet;
}

bool PicturePixelsKept(const std::string& resolvedPath, const PictureStamp& stamp) {
    int sheet = FindSheet(resolvedPath, stamp);
    return sheet >= 0 && sheets[sheet].pixels;
}

void KeepPicturePixels(const std::string& resolvedPath, const PictureStamp& stamp, SDL_Surface* picture) {
    int sheet = FindSheet(resolvedPath, stamp);
    if (sheet >= 0) {
        Sheet& s = sheets[sheet];
        if (!s.pixels && picture->w == s.width && picture->h == s.height) {
            s.pixels = picture;
            return;
        }
    }
    SDL_FreeSurface(picture);
}

bool PrepareDirectCopies(const std::function<bool()>& more, int sheet) {
    if (!gfx.target) return true;
    if (sheet >= 0) return sheet >= static_cast<int>(sheets.size()) || PrepareSheetCopies(sheets[sheet], more);
    if (copiesReady) return true;
    for (Sheet& s : sheets) {
        if (!PrepareSheetCopies(s, more)) return false;
    }
    copiesReady = true;
    return true;
}

bool PictureWaiting(const std::string& resolvedPath) { return WaitingSheet(resolvedPath) >= 0; }

bool NextArrivedPicture(std::string& resolvedPath) {
    for (const Sheet& s : sheets) {
        if (s.waiting && !FileComing(s.path)) {
            resolvedPath = s.path;
            return true;
        }
    }
    return false;
}

int FillArrivedPicture(const std::string& resolvedPath, SDL_Surface* picture, bool hasTransparency) {
    int index = WaitingSheet(resolvedPath);
    if (index < 0) {
        SDL_FreeSurface(picture);
        return -1;
    }
    FillSheet(index, picture, hasTransparency);
    return index;
}

ImageHandle GfxLoadImage(const char* path) {
    SDL_Surface* picture;
    int sheet = LoadSheet(ResolvePath(path), &picture);
    if (sheet < 0) return -1;
    ImageHandle h = NewImage(sheet, SDL_Rect{0, 0, sheets[sheet].width, sheets[sheet].height}, &picture, false);
    if (picture) SDL_FreeSurface(picture);
    if (h < 0 && sheets[sheet].images == 0) ReleaseSheet(sheet);
    return h;
}

int GfxLoadImageTiles(const char* path, int count, int columns, int rows, int width, int height,
                      ImageHandle* table) {
    if (!table || count <= 0 || count > kMaxImageSlots) return -1;
    if (columns <= 0 || rows <= 0 || width <= 0 || height <= 0) {
        FillInvalid(table, count);
        return -1;
    }
    SDL_Surface* picture;
    int sheet = LoadSheet(ResolvePath(path), &picture);
    if (sheet < 0) {
        FillInvalid(table, count);
        return -1;
    }
    const int sheetWidth = sheets[sheet].width;
    const int sheetHeight = sheets[sheet].height;
    const long long cells = static_cast<long long>(columns) * rows;
    for (int k = 0; k < count; ++k) {
        table[k] = -1;
        if (k >= cells) continue;
        // Row by row, left to right; a tile reaching past the picture keeps the part inside.
        long long x = static_cast<long long>(k % columns) * width;
        long long y = static_cast<long long>(k / columns) * height;
        if (x >= sheetWidth || y >= sheetHeight) continue;
        SDL_Rect src{static_cast<int>(x), static_cast<int>(y),
                     static_cast<int>(std::min<long long>(width, sheetWidth - x)),
                     static_cast<int>(std::min<long long>(height, sheetHeight - y))};
        table[k] = NewImage(sheet, src, &picture, true);
    }
    if (picture) SDL_FreeSurface(picture);
    if (sheets[sheet].images == 0) {
        ReleaseSheet(sheet);
        return -1;
    }
    return 0;
}

int GfxFreeImage(ImageHandle image, int unused) {
    (void)unused;
    if (!Lookup(image)) return -1;
    ReleaseImage((image & 0xFFFF) - 1);
    return 0;
}

int GfxFreeAllImages(int unused) {
    (void)unused;
    ReleaseAllImages();
    return 0;
}

void ReleaseAllImages() {
    DropPicturesAhead();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].sheet >= 0) ReleaseImage(static_cast<int>(i));
    }
    // The sheets kept for reuse go too.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (!sheets[i].path.empty()) ReleaseSheet(static_cast<int>(i));
    }
}

bool ImageSize(ImageHandle image, int& w, int& h) {
    const ImageSlot* slot = Lookup(image);
    if (!slot) return false;
    w = slot->src.w;
    h = slot->src.h;
    return true;
}

void DrawImage(ImageHandle image, const SDL_Rect& dst, bool mirrored, bool flippedVertically, int transparent) {
    if (!gfx.target || gfx.nullDraw) return;
    ImageSlot* slot = Lookup(image);
    if (!slot) return;
    const int alpha = DrawAlpha();
    if (alpha == 0) return;
    if (sheets[slot->sheet].waiting && !ArriveAndFill(slot->sheet)) return;
    Sheet& s = sheets[slot->sheet];
    const bool keyed = transparent || !s.hasTransparency;
    SDL_SetClipRect(gfx.target, nullptr);

    // At its own size, upright and unblended: the run-length coded copy, fastest of all.
    if (keyed && alpha == 255 && !flippedVertically && dst.w == slot->src.w && dst.h == slot->src.h &&
        slot->cut >= 0) {
        if (mirrored && s.mirrorsMissing) MakeDirectMirrors(slot->sheet);
        if (const DirectCopy& copy = s.cuts[slot->cut].direct[mirrored ? 1 : 0]; !copy.empty()) {
            DrawDirect(copy, dst.x, dst.y);
            return;
        }
    }
    if (!SheetPixels(s)) return;
    // A picture with no clear pixel draws the same with or without its key, and faster without.
    BlitNearest(s.pixels, slot->src, gfx.target, dst, mirrored, flippedVertically, keyed && s.hasTransparency, alpha);
}

void DrawImageRotated(ImageHandle image, double x, double y, double scale, double angle, bool mirrored,
                      int transparent) {
    if (!gfx.target || gfx.nullDraw) return;
    ImageSlot* slot = Lookup(image);
    if (!slot) return;
    const int alpha = DrawAlpha();
    if (alpha == 0) return;
    if (sheets[slot->sheet].waiting && !ArriveAndFill(slot->sheet)) return;
    Sheet& s = sheets[slot->sheet];
    if (!SheetPixels(s)) return;
    if (!slot->inkKnown) {
        slot->ink = InkBands(s.pixels, slot->src);
        slot->inkKnown = true;
    }
    BlitRotated(s.pixels, slot->src, gfx.target, x, y, scale, angle, mirrored, transparent || !s.hasTransparency,
                alpha, &slot->ink);
}
