// The options menu: what it holds, how it is moved through, and what each change does to the
// settings. One model for the window and the page; each backend feeds it keys, buttons and the
// pointer, draws it (options_drawing.cpp) over the picture it shows, and shows that. While it
// is open the backend runs no frame of the game.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/launch.h"
#include "platform/setting_table.h"

// What a backend gives the menu.
struct OptionsHost {
    bool window = false;  // the desktop window: full screen and the window's scale can be set
    bool touch = false;   // a touch screen: the Touch page
    std::string settingsPath;  // the settings file the changes are kept in
    // The changes are written when the backend calls KeepPending, not in the midst of the input
    // that made them (the page's event handlers cannot wait for its storage).
    bool keepLater = false;
    // The label the keyboard's layout shows on the key at this place (a scancode).
    std::function<std::string(int)> keyLabel;
    // Called after a change of the display's settings, of the volumes, of the touch controls.
    std::function<void()> displayChanged;
    std::function<void()> soundChanged;
    std::function<void()> touchChanged;
    // Plays a short effect at the effects' volume, to be heard while it is moved.
    std::function<void()> effectSample;
};

// One row of a page.
struct OptionsItem {
    enum Kind { Choice, Number, Binding, Defaults } kind;
    const char* label;
    const char* setting = nullptr;  // Choice, Number: the setting's name in the file
    int step = 1;                   // Number: each press moves it this much
    int action = -1;                // Binding: the index in kBoundActions
    const char* const* words = nullptr;  // Choice: how the menu says each word (null: the file's)
};

struct OptionsPage {
    const char* title;
    std::vector<OptionsItem> items;
};

// Where the pointer can point, in the 640 x 480 picture's units: worked out by the drawing.
struct OptionsSpot {
    SDL_Rect rect;
    enum Kind { Tab, Row, Chip, Add, Clear, Slider, Close } kind;
    int index;   // Tab: the page; Row, Chip, Add, Slider: the row
    int column;  // Chip: the input's place in the row
};

class OptionsMenu {
public:
    explicit OptionsMenu(OptionsHost host);

    bool IsOpen() const { return open_; }
    void Open();
    void Close();

    // Input, all of it raw: the menu knows which keys and buttons move through it.
    void KeyDown(SDL_Scancode key);
    void ButtonDown(SDL_GameControllerButton button);
    void PointerDown(int x, int y);  // 640 x 480 units
    void PointerMove(int x, int y, bool held);
    void PointerUp();
    // Time passing while open (a wait for a key to bind ends after a while).
    void Tick(std::uint32_t nowMillis);
    // Writes the changes not yet kept (keepLater).
    void KeepPending();

    // ---- What the drawing reads ----
    const std::vector<OptionsPage>& Pages() const { return pages_; }
    int Page() const { return page_; }
    int Row() const { return row_; }
    int Column() const { return column_; }
    bool Capturing() const { return capturing_; }
    const std::string& Note() const { return note_; }
    bool NoteIsTrouble() const { return noteTrouble_; }
    const OptionsHost& Host() const { return host_; }
    // The inputs bound to an action: keys (scancodes) first, then buttons (+ kButtonBase).
    std::vector<int> Inputs(int action) const;
    // How an input is shown ("Z", "Keypad 4", "Pad A").
    std::string InputLabel(int input) const;
    // The other actions the same input is bound to.
    std::vector<int> AlsoBoundTo(int input, int action) const;
    // The value of a Choice or Number row as shown.
    std::string ValueText(const OptionsItem& item) const;
    // A Number row's place between its ends, 0 to 1.
    double SliderShare(const OptionsItem& item) const;
    // Set by the drawing, for the pointer.
    std::vector<OptionsSpot> spots;
    // Bumped by every change the picture shows.
    unsigned Changes() const { return changes_; }

    static constexpr int kButtonBase = 1000;
    static constexpr int kMostInputs = 5;  // keys and buttons of one action
    static constexpr std::uint32_t kCaptureMillis = 6000;

private:
    void Move(int rows);
    void Side(int way);  // left -1, right +1
    void Confirm();
    void Clear();
    void SwitchPage(int way);
    void ChangeSetting(const OptionsItem& item, int value);
    void Bind(int input);
    void SetInputs(int action, const std::vector<int>& inputs);
    void Keep(const std::vector<std::string>& names);
    void Say(const std::string& text, bool trouble);
    int Columns() const;  // of the current row
    const OptionsItem* Current() const;
    void Touched() { ++changes_; }

    OptionsHost host_;
    std::vector<OptionsPage> pages_;
    bool open_ = false;
    int page_ = 0, row_ = 0, column_ = 0;
    bool capturing_ = false;
    std::uint32_t captureSince_ = 0, now_ = 0;
    bool sliding_ = false;
    int slideRow_ = -1;
    std::string note_;
    bool noteTrouble_ = false;
    std::vector<std::string> pending_;  // settings changed, to be kept
    unsigned changes_ = 1;
};

// Draws the menu into overlay (ARGB, 640k x 480k for a whole k of at least 1), which it
// covers whole: shade over the game where the menu is not. Fills menu.spots.
void DrawOptionsMenu(OptionsMenu& menu, SDL_Surface* overlay);
// Lets go of the menu's fonts and pictures.
void ReleaseOptionsDrawing();
