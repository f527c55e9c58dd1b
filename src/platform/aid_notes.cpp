// The aids' notes between the game's thread, which says them, and the thread that shows them.
#include "platform/aid_notes.h"

#include <mutex>
#include <utility>

#include "platform/scripting.h"

namespace {

struct Said {
    std::string marker, hint, caption;
    bool trouble = false;
    unsigned count = 0;  // captions said so far: one said again is seen again
};

std::mutex lock;
Said said;

// The reader's side.
unsigned seenCount = 0;
std::uint32_t seenAt = 0;

}  // namespace

void SysSetAidMarker(const std::string& marker, const std::string& hint) {
    std::lock_guard<std::mutex> hold(lock);
    said.marker = marker;
    said.hint = hint;
}

void SysSayAidCaption(const std::string& text, bool trouble) {
    std::lock_guard<std::mutex> hold(lock);
    said.caption = text;
    said.trouble = trouble;
    ++said.count;
}

AidNotesView AidNotesAt(std::uint32_t now) {
    Said s;
    {
        std::lock_guard<std::mutex> hold(lock);
        s = said;
    }
    if (s.count != seenCount) {
        seenCount = s.count;
        seenAt = now;
    }
    AidNotesView v;
    v.marker = s.marker;
    v.hint = s.hint;
    std::uint32_t age = now - seenAt;
    if (s.count == 0 || age >= kCaptionMillis + kFadeMillis) return v;
    v.caption = s.caption;
    v.trouble = s.trouble;
    // Faded in eight steps: the picture is made again only when it changes.
    v.captionAlpha = age < kCaptionMillis ? 255 : 255 - static_cast<int>((age - kCaptionMillis) * 8 / kFadeMillis) * 32;
    return v;
}

bool AidNoteDrawn::Changed(const AidNotesView& v, AidNoteKind kind, int scale) {
    bool marker = kind == AidNoteKind::Marker;
    AidNoteDrawn now{marker ? v.marker : v.caption, marker ? v.hint : std::string(), !marker && v.trouble, scale};
    if (now.text == text && now.hint == hint && now.trouble == trouble && now.k == k) return false;
    *this = std::move(now);
    return true;
}
