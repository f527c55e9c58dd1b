// The runner's script parser on any text: it accepts or refuses, and what it accepts is
// well formed.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "sim/fields.h"
#include "sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Command> commands;
    std::string error;
    bool ok = ParseScript(in, commands, error);
    if (!ok && error.rfind("line ", 0) != 0) std::abort();  // a refusal names its line
    int lastLine = 0;
    for (const Command& c : commands) {
        if (c.line <= lastLine) std::abort();
        lastLine = c.line;
        switch (c.kind) {
        case CommandKind::Frames:
            if (c.count < 0) std::abort();
            break;
        case CommandKind::Wait:
            if (c.screen == Screen::None) std::abort();
            break;
        case CommandKind::Shot:
        case CommandKind::StateSave:
        case CommandKind::StateLoad:
            if (c.name.empty()) std::abort();
            break;
        case CommandKind::Rewind:
            if (c.count <= 0) std::abort();
            break;
        case CommandKind::Set: {
            std::string why;
            if (!CheckSettable(c.name, c.value, why)) std::abort();
            ApplySet(c.name, c.value);  // what was accepted can be applied
            break;
        }
        default:
            break;
        }
    }
    return 0;
}
