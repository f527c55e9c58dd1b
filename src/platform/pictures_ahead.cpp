// Pictures decoded ahead of their loading, in the spare moments of a backend's frames.
//
// The game names the pictures it will load later (GfxLoadImageAhead): the title's panels and
// the maps' pictures, which a screen would otherwise decode in its first frame; and pictures it
// has loaded and will draw turned or without their transparency (the title's logo, the
// gallery's thumbnails), whose first such draw would otherwise decode the whole keyed picture.
// Whenever a backend has time to spare (the page before it sleeps until the next animation
// frame, the window while the game waits for its next frame), it hands it here: the pictures
// are decoded a row at a time, in the order named, and kept as if loaded once and released
// (images.cpp), their direct copies coded for the back buffer a band at a time. Then the direct
// copies of every other picture not yet drawn are coded the same way (the sprite sheets, the
// gallery), which their first draw would otherwise do. A load of a picture decoded ahead takes
// it at once; a load that comes while its picture is half done finishes it first. What is
// drawn is the same either way: the same decoder, the same key, the same file, checked by its
// stamp at the load.
//
// Where files arrive while the game runs (arriving_files.cpp), pictures loaded before their file
// came are decoded first, as their files arrive, and a picture named ahead waits its turn until
// its file is there.

#include <deque>

#include "platform/platform_internal.h"

namespace {

// A picture named: to be decoded, or, for one the game had loaded already, to have its whole
// keyed picture made for the draws that scale, turn or blend it.
struct Named {
    std::string path;  // as the file system names it
    bool loaded;
};
std::deque<Named> waiting;  // in the order named

// The picture being decoded, in three steps: its rows, its key, its direct copy made ready for
// the back buffer.
struct InProgress {
    std::string path;  // as the file system names it
    PictureStamp stamp;
    PictureRows rows;
    bool forPixels = false;  // the picture is loaded already: only its keyed picture is wanted
    bool fill = false;       // the picture was loaded before its file arrived
    SDL_Surface* keyed = nullptr;
    bool hasTransparency = false;
    int sheet = -1;  // once kept
    ~InProgress() {
        if (keyed) SDL_FreeSurface(keyed);
    }
};
std::unique_ptr<InProgress> current;

// The next picture to decode, opened: one loaded before its file came whose file is there now,
// else the next one named that is not decoded yet and whose file is there; false when none is
// left. A named file the row-by-row decoder does not take is left to its load, which decodes it
// whole.
bool StartNext() {
    std::string arrived;
    while (NextArrivedPicture(arrived)) {
        auto next = std::make_unique<InProgress>();
        if (!next->rows.Open(arrived)) {
            // Not a file the row-by-row decoder takes: decoded whole, as its load would.
            bool hasTransparency = false;
            SDL_Surface* picture = DecodePicture(arrived, true, false, &hasTransparency);
            FillArrivedPicture(arrived, picture, hasTransparency);
            continue;
        }
        next->path = std::move(arrived);
        next->stamp = StampOfPicture(next->path);
        next->fill = true;
        current = std::move(next);
        return true;
    }
    // The first named picture whose file is there (the others keep their turn).
    auto ready = waiting.begin();
    while (ready != waiting.end() && (FileComing(ready->path) || PictureWaiting(ready->path))) ++ready;
    while (ready != waiting.end()) {
        const bool forPixels = ready->loaded;
        std::string path = std::move(ready->path);
        ready = waiting.erase(ready);
        while (ready != waiting.end() && (FileComing(ready->path) || PictureWaiting(ready->path))) ++ready;
        const PictureStamp stamp = StampOfPicture(path);
        if (stamp.picture == FileStamp{}) continue;
        if (forPixels ? !PictureDecoded(path, stamp) || PicturePixelsKept(path, stamp) : PictureDecoded(path, stamp))
            continue;
        auto next = std::make_unique<InProgress>();
        if (!next->rows.Open(path)) continue;
        next->path = std::move(path);
        next->stamp = stamp;
        next->forPixels = forPixels;
        current = std::move(next);
        return true;
    }
    return false;
}

// Takes the picture in progress as far as more() lets it; true once it is done with (kept and
// ready, or given up as damaged).
bool Advance(const std::function<bool()>& more) {
    InProgress& p = *current;
    if (p.sheet < 0) {
        if (!p.keyed) {
            if (!p.rows.Read(more)) return false;
            SDL_Surface* raw = p.rows.Take();
            if (!raw) {
                // Damaged: its load decodes it the slow way, and fails as ever; one loaded before
                // its file came is left with nothing to draw.
                if (p.fill) FillArrivedPicture(p.path, nullptr, false);
                return true;
            }
            p.keyed = KeyPicture(raw, p.path, true, false, &p.hasTransparency);
            if (p.fill) {
                p.sheet = FillArrivedPicture(p.path, p.keyed, p.hasTransparency);
                p.keyed = nullptr;
                if (p.sheet < 0) return true;
                return PrepareDirectCopies(more, p.sheet);
            }
            if (p.forPixels) {
                KeepPicturePixels(p.path, p.stamp, p.keyed);
                p.keyed = nullptr;
                return true;
            }
            if (!more()) return false;
        }
        p.sheet = KeepDecodedPicture(p.path, p.stamp, p.keyed, p.hasTransparency);
        p.keyed = nullptr;
        if (p.sheet < 0) return true;
    }
    return PrepareDirectCopies(more, p.sheet);
}

}  // namespace

int GfxLoadImageAhead(const char* path) {
    if (!path || !gfx.target) return -1;
    std::string resolved = ResolvePath(path);
    const bool loaded = PictureDecoded(resolved, StampOfPicture(resolved)) || PictureWaiting(resolved);
    waiting.push_back(Named{std::move(resolved), loaded});
    return 0;
}

void DecodePicturesAhead(const std::function<bool()>& more) {
    while (more()) {
        if (!current && !StartNext()) {
            PrepareDirectCopies(more, -1);
            return;
        }
        if (!Advance(more)) return;
        current.reset();
    }
}

void FinishPictureAhead(const std::string& resolvedPath) {
    if (!current || current->path != resolvedPath) return;
    Advance([] { return true; });
    current.reset();
}

void DropPicturesAhead() {
    waiting.clear();
    current.reset();
}
