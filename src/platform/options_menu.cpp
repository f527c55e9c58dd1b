// The options menu's model: its pages, moving through them, and every change kept at once.
#include "platform/options_menu.h"

#include <algorithm>

#include "platform/platform_internal.h"
#include "platform/settings_file.h"

namespace {

// Each of these lists runs in step with the value table of the setting it is given to: ValueText
// shows words[i] when the setting equals value[i]. The order must therefore follow the setting's
// own table, and a word moved, added or left out here would label the wrong value.
const char* const kOnOff[] = {"Off", "On"};
const char* const kScreenWords[] = {"Full screen", "Window"};
const char* const kPictureWords[] = {"Fit", "Whole multiples"};
const char* const kPixelWords[] = {"Sharp", "Smooth"};
const char* const kSideWords[] = {"Left", "Right"};
// On stands first here, unlike kOnOff, because the order follows the setting's values. The on-off
// rows of the Aids page use this list too, so a change of wording shows there as well.
const char* const kVibrationWords[] = {"On", "Off"};
const char* const kSpeedWords[] = {"2 x", "4 x", "8 x"};
const char* const kSlowWords[] = {"Off", "1/2", "1/4"};

// The controller's buttons as the menu names them (by SDL's button number).
const char* const kButtonLabels[] = {
    "Pad A",  "Pad B",    "Pad X",     "Pad Y",     "Pad Back",  "Pad Guide", "Pad Start",
    "Pad L3", "Pad R3",   "Pad LB",    "Pad RB",    "Pad Up",    "Pad Down",  "Pad Left",
    "Pad Right", "Pad Misc", "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4",  "Pad Touch",
};

// Keys and pad buttons share one int: a key is its SDL scancode, a button is kButtonBase plus
// SDL's button number. That holds only while every scancode in use lies below kButtonBase.
bool IsButton(int input) { return input >= OptionsMenu::kButtonBase; }

}  // namespace

// The host is moved into host_ first, so the body has to ask host_ and not the emptied parameter.
// Pages and rows depend on what the host offers, so no row or page number is fixed. The drawing
// puts rows 31 units apart from 108 and the note at 398: nine rows fit, ending at 108 + 9 x 31 =
// 387.
OptionsMenu::OptionsMenu(OptionsHost host) : host_(std::move(host)) {
    OptionsPage controls{"Controls", {}};
    // The item keeps the action's index in kBoundActions, which Inputs, SetInputs and AlsoBoundTo
    // use unchecked. The bindings must come before the Defaults row: the drawing looks at a page's
    // first item to choose the column layout for bindings.
    for (int a = 0; a < static_cast<int>(std::size(kBoundActions)); ++a)
        controls.items.push_back({OptionsItem::Binding, kBoundActions[a].label, nullptr, 1, a});
    controls.items.push_back({OptionsItem::Defaults, "Back to the defaults"});
    pages_.push_back(controls);

    // The number after the setting's name is the step of one press, so a volume moves by 5. The -1
    // fills the action's place, which only a Binding row uses.
    pages_.push_back({"Sound",
                      {{OptionsItem::Number, "Music volume", "music_volume", 5},
                       {OptionsItem::Number, "Effects volume", "effect_volume", 5},
                       {OptionsItem::Choice, "Mute", "mute", 1, -1, kOnOff}}});

    OptionsPage display{"Display", {}};
    if (host_.window) {
        display.items.push_back({OptionsItem::Choice, "Screen", "display", 1, -1, kScreenWords});
        display.items.push_back({OptionsItem::Number, "Window size", "scale", 1});
    }
    display.items.push_back({OptionsItem::Choice, "Picture", "picture", 1, -1, kPictureWords});
    display.items.push_back({OptionsItem::Choice, "Pixels", "pixels", 1, -1, kPixelWords});
    pages_.push_back(display);

    if (host_.touch) {
        pages_.push_back({"Touch",
                          {{OptionsItem::Number, "Controls' size", "touch_size", 10},
                           {OptionsItem::Number, "Opacity", "touch_opacity", 10},
                           {OptionsItem::Choice, "Direction pad", "touch_pad", 1, -1, kSideWords},
                           {OptionsItem::Choice, "Vibration", "vibration", 1, -1, kVibrationWords}}});
    }

    if (FindSetting("aid_rewind")) pages_.push_back({"Aids",
                      {{OptionsItem::Choice, "Rewind (hold Backspace)", "aid_rewind", 1, -1, kVibrationWords},
                       {OptionsItem::Choice, "Quick save, load (F5, F9)", "aid_quick_state", 1, -1, kVibrationWords},
                       {OptionsItem::Number, "Quick save slot", "quick_slot", 1},
                       {OptionsItem::Choice, "Fast forward (hold Tab)", "aid_fast_forward", 1, -1, kVibrationWords},
                       {OptionsItem::Choice, "Fast forward speed", "fast_forward_speed", 1, -1, kSpeedWords},
                       {OptionsItem::Choice, "Slow motion", "slow_motion", 1, -1, kSlowWords},
                       {OptionsItem::Choice, "Pause, frame advance (P, .)", "aid_pause", 1, -1, kVibrationWords}}});
}

// Page and row are left alone, so the menu opens where it was closed, but on the row's first
// column. A trouble note outlives closing and opening again, so that a failed save is not missed.
void OptionsMenu::Open() {
    open_ = true;
    capturing_ = sliding_ = false;
    column_ = 0;
    if (!noteTrouble_) note_.clear();
    Touched();
}

void OptionsMenu::Close() {
    open_ = capturing_ = sliding_ = false;
    Touched();
}

// Null when row_ lies outside the page, which the callers check. page_ itself is not checked:
// SwitchPage keeps it in range.
const OptionsItem* OptionsMenu::Current() const {
    const std::vector<OptionsItem>& items = pages_[page_].items;
    return row_ >= 0 && row_ < static_cast<int>(items.size()) ? &items[row_] : nullptr;
}

// A binding row has one place more than it has inputs: with two inputs the columns are 0 and 1 for
// them and 2 for adding. The extra place is counted even when the action is full, so Bind has to
// check the limit itself.
int OptionsMenu::Columns() const {
    const OptionsItem* item = Current();
    if (!item || item->kind != OptionsItem::Binding) return 1;
    return static_cast<int>(Inputs(item->action).size()) + 1;  // the inputs and "add one"
}

// Replaces whatever note stood there, a trouble note too. Callers that must not hide a failed save
// test noteTrouble_ first.
void OptionsMenu::Say(const std::string& text, bool trouble) {
    note_ = text;
    noteTrouble_ = trouble;
    Touched();
}

// Keys first, then buttons. column_ is an index into this list, so it has to be worked out again
// whenever the bindings change.
std::vector<int> OptionsMenu::Inputs(int action) const {
    std::vector<int> inputs = BoundKeys(kBoundActions[action].bit);
    for (int b : BoundButtons(kBoundActions[action].bit)) inputs.push_back(kButtonBase + b);
    return inputs;
}

std::string OptionsMenu::InputLabel(int input) const {
    if (IsButton(input)) {
        int b = input - kButtonBase;
        return b >= 0 && b < static_cast<int>(std::size(kButtonLabels)) ? kButtonLabels[b] : "Pad ?";
    }
    // The host's own name for the key comes first, SDL's second. SDL gives an empty name to a
    // scancode it has none for, which ends as "?".
    std::string label = host_.keyLabel ? host_.keyLabel(input) : "";
    if (label.empty()) label = SDL_GetScancodeName(static_cast<SDL_Scancode>(input));
    return label.empty() ? "?" : label;
}

// Sharing an input is allowed and only reported. The actions come in the order of kBoundActions,
// so the callers that name also[0] name the first one in that table.
std::vector<int> OptionsMenu::AlsoBoundTo(int input, int action) const {
    std::vector<int> others;
    for (int a = 0; a < static_cast<int>(std::size(kBoundActions)); ++a) {
        if (a == action) continue;
        std::vector<int> inputs = Inputs(a);
        if (std::find(inputs.begin(), inputs.end(), input) != inputs.end()) others.push_back(a);
    }
    return others;
}

std::string OptionsMenu::ValueText(const OptionsItem& item) const {
    const SettingInfo* info = FindSetting(item.setting);
    if (!info) return {};
    int v = info->get(launchSettings);
    // A value that matches none of the setting's words gives an empty text.
    if (item.kind == OptionsItem::Choice) {
        for (int i = 0; i < info->words; ++i)
            if (info->value[i] == v) return item.words ? item.words[i] : info->word[i];
        return {};
    }
    std::string name = info->name;
    if (name == "scale") {
        // 0 stands for no fixed size; 2 reads "1280 x 960".
        if (v == 0) return "As large as fits";
        return std::to_string(640 * v) + " x " + std::to_string(480 * v);
    }
    if (name == "touch_size" || name == "touch_opacity") return std::to_string(v) + " %";
    return std::to_string(v);
}

// The share of the range below the present value: 25 on a range of 0 to 100 gives 0.25. A range
// without width gives 0 instead of a division by zero.
double OptionsMenu::SliderShare(const OptionsItem& item) const {
    const SettingInfo* info = FindSetting(item.setting);
    if (!info || info->high <= info->low) return 0;
    return static_cast<double>(info->get(launchSettings) - info->low) / (info->high - info->low);
}

// ---- Changes ----

void OptionsMenu::KeepPending() {
    // The names are moved out and keepLater is lowered for the one call, since Keep would
    // otherwise only queue them again. It is raised afterwards because names are queued only while
    // it is set.
    if (pending_.empty()) return;
    std::vector<std::string> names;
    names.swap(pending_);
    host_.keepLater = false;
    Keep(names);
    host_.keepLater = true;
}

void OptionsMenu::Keep(const std::vector<std::string>& names) {
    // Without a settings file a change lives in launchSettings alone, and no trouble is reported.
    if (host_.settingsPath.empty()) return;
    if (host_.keepLater) {
        // Each name is queued once, however often its setting changes. Values are not queued: the
        // save reads launchSettings as it is by then, so the last change wins.
        for (const std::string& n : names)
            if (std::find(pending_.begin(), pending_.end(), n) == pending_.end()) pending_.push_back(n);
        return;
    }
    std::string error;
    if (SaveSettingsFile(host_.settingsPath, names, launchSettings, error)) {
        // A save that works takes back the note of an earlier one that failed.
        if (noteTrouble_) Say("", false);
    } else {
        Say("Not kept: " + error + ". The change holds until the game ends.", true);
    }
}

void OptionsMenu::ChangeSetting(const OptionsItem& item, int value) {
    const SettingInfo* info = FindSetting(item.setting);
    if (!info) return;
    // Clamping comes before the comparison, so pushing on at either end of the range, or a drag
    // within one step, calls no host function and saves nothing.
    value = std::clamp(value, info->low, info->high);
    if (value == info->get(launchSettings)) return;
    // Set before the host is told: its functions get no argument, so the new value has to be in
    // launchSettings already. The sample effect comes after soundChanged for the same reason.
    info->set(launchSettings, value);
    std::string name = info->name;
    if (name == "music_volume" || name == "effect_volume" || name == "mute") {
        if (host_.soundChanged) host_.soundChanged();
        if (name == "effect_volume" && host_.effectSample) host_.effectSample();
    } else if (name.compare(0, 6, "touch_") == 0 || name == "vibration") {
        if (host_.touchChanged) host_.touchChanged();
    } else if (host_.displayChanged) {
        host_.displayChanged();
    }
    Keep({name});
    Touched();
}

// Takes the action's whole list, not an addition to it; an empty list leaves the action unbound.
// The order between keys and buttons is lost in the split. Both names are kept even if only one
// kind changed.
void OptionsMenu::SetInputs(int action, const std::vector<int>& inputs) {
    std::vector<int> keys, buttons;
    for (int input : inputs) (IsButton(input) ? buttons : keys).push_back(IsButton(input) ? input - kButtonBase : input);
    BindKeys(kBoundActions[action].bit, keys);
    BindButtons(kBoundActions[action].bit, buttons);
    std::string name = kBoundActions[action].name;
    Keep({"key_" + name, "button_" + name});
    Touched();
}

void OptionsMenu::Bind(int input) {
    // Ended before any check, so that a refused input ends the waiting as well.
    capturing_ = false;
    Touched();
    const OptionsItem* item = Current();
    if (!item || item->kind != OptionsItem::Binding) return;
    if (input == SDL_SCANCODE_F1 || input == kButtonBase + SDL_CONTROLLER_BUTTON_BACK) {
        Say(std::string(input == SDL_SCANCODE_F1 ? "F1" : "The pad's Back button") + " opens the options: it cannot be bound.",
            false);
        return;
    }
    std::vector<int> inputs = Inputs(item->action);
    auto at = std::find(inputs.begin(), inputs.end(), input);
    if (at != inputs.end()) {
        column_ = static_cast<int>(at - inputs.begin());
        Say(InputLabel(input) + " is " + item->label + " already.", false);
        return;
    }
    // On an input's place the new one replaces it, which cannot pass the limit; only the last
    // place adds. The message spells the limit out in words, so it has to change along with
    // kMostInputs.
    if (column_ < static_cast<int>(inputs.size())) {
        inputs[column_] = input;
    } else if (static_cast<int>(inputs.size()) >= kMostInputs) {
        Say("One action takes five keys and buttons at most: clear one first.", false);
        return;
    } else {
        inputs.push_back(input);
    }
    SetInputs(item->action, inputs);
    // Keys come before buttons in the row: the new one chosen wherever it stands.
    std::vector<int> now = Inputs(item->action);
    // A key added to one key and one button went in at index 2, but is listed before the button
    // now, so the column is looked up again.
    column_ = static_cast<int>(std::find(now.begin(), now.end(), input) - now.begin());
    // SetInputs may just have reported a failed save, and that must stay readable.
    if (!noteTrouble_) {
        std::vector<int> also = AlsoBoundTo(input, item->action);
        Say(also.empty() ? InputLabel(input) + ": " + item->label + "."
                         : InputLabel(input) + " is " + kBoundActions[also[0]].label + " too.",
            false);
    }
}

// ---- Moving through ----

void OptionsMenu::Move(int rows) {
    if (!noteTrouble_) note_.clear();  // what was said of the row left
    int count = static_cast<int>(pages_[page_].items.size());
    // Adding count keeps the remainder from going negative: up from row 0 of 3 gives (0 - 1 + 3) %
    // 3 = 2. The column is fitted after the row has changed, because Columns() counts for the new
    // row.
    row_ = (row_ + rows + count) % count;
    column_ = std::min(column_, Columns() - 1);
    Touched();
}

void OptionsMenu::SwitchPage(int way) {
    if (!noteTrouble_) note_.clear();
    int count = static_cast<int>(pages_.size());
    // way may be more than one step, as from a click on a tab: from page 4 of 5 to page 1 it is
    // -3, and (4 - 3 + 5) % 5 = 1. It must not go below -count.
    page_ = (page_ + way + count) % count;
    row_ = column_ = 0;
    Touched();
}

void OptionsMenu::Side(int way) {
    const OptionsItem* item = Current();
    if (!item) return;
    if (item->kind == OptionsItem::Binding) {
        column_ = std::clamp(column_ + way, 0, Columns() - 1);
        Touched();
        return;
    }
    const SettingInfo* info = FindSetting(item->setting ? item->setting : "");
    if (!info) return;
    int v = info->get(launchSettings);
    if (item->kind == OptionsItem::Number) {
        // Numbers stop at their ends, as ChangeSetting clamps them; choices below go round
        // instead.
        ChangeSetting(*item, v + way * item->step);
        return;
    }
    // A value that is none of the setting's words counts as the first. From the last of three, one
    // step on gives (2 + 1 + 3) % 3 = 0.
    int at = 0;
    for (int i = 0; i < info->words; ++i)
        if (info->value[i] == v) at = i;
    ChangeSetting(*item, info->value[(at + way + info->words) % info->words]);
}

void OptionsMenu::Confirm() {
    const OptionsItem* item = Current();
    if (!item) return;
    switch (item->kind) {
        case OptionsItem::Binding:
            capturing_ = true;
            // now_ is the time of the last Tick, so Tick has to keep running for the waiting time
            // to be measured rightly.
            captureSince_ = now_;
            // With two inputs Columns() is 3: columns 0 and 1 ask for a replacement, column 2 for
            // a further input.
            Say(std::string(column_ + 1 < Columns() ? "Press the key or button to put in its place"
                                                    : "Press a key or a button for ") +
                    (column_ + 1 < Columns() ? "" : item->label) + "  (F1 or Back: leave it)",
                false);
            break;
        case OptionsItem::Defaults:
            ResetBindings();
            {
                std::vector<std::string> names;
                for (const BoundAction& a : kBoundActions) {
                    names.push_back(std::string("key_") + a.name);
                    names.push_back(std::string("button_") + a.name);
                }
                Keep(names);
            }
            if (!noteTrouble_) Say("Every action has its default keys and buttons again.", false);
            break;
        case OptionsItem::Choice:
            Side(1);
            break;
        case OptionsItem::Number:
            break;
    }
    Touched();
}

void OptionsMenu::Clear() {
    const OptionsItem* item = Current();
    if (!item || item->kind != OptionsItem::Binding) return;
    std::vector<int> inputs = Inputs(item->action);
    if (column_ >= static_cast<int>(inputs.size())) return;
    // The label is taken before the input is erased. Afterwards the column stays put: with column
    // 1 of two inputs cleared, column 1 is the place to add one.
    std::string gone = InputLabel(inputs[column_]);
    inputs.erase(inputs.begin() + column_);
    SetInputs(item->action, inputs);
    column_ = std::min(column_, Columns() - 1);
    if (!noteTrouble_)
        Say(inputs.empty() ? std::string(item->label) + " has no key or button now." : gone + " cleared.", false);
}

void OptionsMenu::KeyDown(SDL_Scancode key) {
    if (!open_) return;
    // While waiting, every key but F1 goes to Bind, so Escape, Enter and the arrows can be bound
    // and do not move or close the menu.
    if (capturing_) {
        if (key == SDL_SCANCODE_F1) {
            capturing_ = false;
            Say("", false);
        } else {
            Bind(key);
        }
        return;
    }
    switch (key) {
        case SDL_SCANCODE_UP: case SDL_SCANCODE_KP_8: Move(-1); break;
        case SDL_SCANCODE_DOWN: case SDL_SCANCODE_KP_2: Move(1); break;
        case SDL_SCANCODE_LEFT: case SDL_SCANCODE_KP_4: Side(-1); break;
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_KP_6: Side(1); break;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: case SDL_SCANCODE_SPACE: Confirm(); break;
        case SDL_SCANCODE_DELETE: case SDL_SCANCODE_BACKSPACE: Clear(); break;
        case SDL_SCANCODE_TAB: case SDL_SCANCODE_PAGEDOWN: SwitchPage(1); break;
        case SDL_SCANCODE_PAGEUP: SwitchPage(-1); break;
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_F1: Close(); break;
        default: break;
    }
}

void OptionsMenu::ButtonDown(SDL_GameControllerButton button) {
    if (!open_) return;
    if (capturing_) {
        // Back only ends the waiting here; the menu stays open until it is pressed again.
        if (button == SDL_CONTROLLER_BUTTON_BACK) {
            capturing_ = false;
            Say("", false);
        } else {
            Bind(kButtonBase + button);
        }
        return;
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Move(-1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Move(1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Side(-1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Side(1); break;
        case SDL_CONTROLLER_BUTTON_A: Confirm(); break;
        case SDL_CONTROLLER_BUTTON_X: Clear(); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: SwitchPage(1); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: SwitchPage(-1); break;
        case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: case SDL_CONTROLLER_BUTTON_START: Close(); break;
        default: break;
    }
}

namespace {

const OptionsSpot* SpotAt(const std::vector<OptionsSpot>& spots, int x, int y) {
    for (const OptionsSpot& s : spots)
        if (x >= s.rect.x && x < s.rect.x + s.rect.w && y >= s.rect.y && y < s.rect.y + s.rect.h) return &s;
    return nullptr;
}

}  // namespace

void OptionsMenu::PointerDown(int x, int y) {
    if (!open_) return;
    // A press while waiting does nothing but end the waiting, whatever lies under the pointer.
    if (capturing_) {
        capturing_ = false;
        Say("", false);
        return;
    }
    const OptionsSpot* spot = SpotAt(spots, x, y);
    if (!spot) return;
    OptionsSpot s = *spot;
    switch (s.kind) {
        case OptionsSpot::Close: Close(); return;
        case OptionsSpot::Tab:
            if (s.index != page_) SwitchPage(s.index - page_);
            return;
        default: break;
    }
    bool same = s.index == row_;
    row_ = s.index;
    Touched();
    const OptionsItem* item = Current();
    if (!item) return;
    switch (s.kind) {
        case OptionsSpot::Chip:
            if (same && column_ == s.column) Confirm();
            column_ = s.column;
            break;
        case OptionsSpot::Add:
            column_ = Columns() - 1;
            Confirm();
            break;
        case OptionsSpot::Clear:
            Clear();
            break;
        case OptionsSpot::Slider:
            sliding_ = true;
            slideRow_ = row_;
            PointerMove(x, y, true);
            break;
        default:
            if (item->kind == OptionsItem::Choice || item->kind == OptionsItem::Defaults) Confirm();
            else if (item->kind == OptionsItem::Number) Side(1);  // a number of a few steps: the next one
            break;
    }
}

void OptionsMenu::PointerMove(int x, int y, bool held) {
    if (!open_ || capturing_) return;
    if (sliding_ && held) {
        // The slider is found by the row the drag began on, not by what is under the pointer, so a
        // drag goes on when the pointer strays above or below it.
        for (const OptionsSpot& s : spots) {
            if (s.kind != OptionsSpot::Slider || s.index != slideRow_) continue;
            const OptionsItem& item = pages_[page_].items[s.index];
            const SettingInfo* info = FindSetting(item.setting);
            // The place along the slider is rounded to the nearest whole step: for a range of 0 to
            // 100 in steps of 5 there are 20 steps, and a share of 0.26 gives int(5.2 + 0.5) = 5
            // steps, so 25. Past either end the share stays at 0 or 1.
            double share = std::clamp((x - s.rect.x) / static_cast<double>(s.rect.w), 0.0, 1.0);
            int steps = (info->high - info->low) / item.step;
            ChangeSetting(item, info->low + static_cast<int>(share * steps + 0.5) * item.step);
        }
        return;
    }
    if (held) return;
    const OptionsSpot* spot = SpotAt(spots, x, y);
    // Tabs and Close are left out because their index is not a row: a tab's is its page, and
    // Close's 0 would light the first row.
    if (spot && spot->kind != OptionsSpot::Tab && spot->kind != OptionsSpot::Close && spot->index != row_) {
        row_ = spot->index;
        column_ = std::min(column_, Columns() - 1);
        if (!noteTrouble_) note_.clear();
        Touched();
    }
}

void OptionsMenu::PointerUp() { sliding_ = false; }

// Call it regularly with a running millisecond clock: it supplies the time Confirm starts from and
// gives up waiting once more than kCaptureMillis have passed, leaving the bindings as they were.
void OptionsMenu::Tick(std::uint32_t nowMillis) {
    now_ = nowMillis;
    if (capturing_ && now_ - captureSince_ > kCaptureMillis) {
        capturing_ = false;
        Say("No key came: nothing changed.", false);
    }
}
