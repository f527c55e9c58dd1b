// The player's settings file: "name = value" lines, '#' starts a comment.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/launch.h"

// Reads the file at path into settings (display, scale, volumes) and the key and button
// bindings. A line that cannot be used leaves its setting at the default and adds a warning
// naming the line; nothing in the file stops the game. A missing file is written with the
// defaults and their explanations (and its folder made), when that can be done.
void LoadSettingsFile(const std::string& path, LaunchSettings& settings, std::vector<std::string>& warnings);

// Reads settings text (the file's content) as LoadSettingsFile does; warnings name `name`.
// bind false: the key and button bindings are checked but left as they are.
void ReadSettings(std::istream& in, const std::string& name, LaunchSettings& settings,
                  std::vector<std::string>& warnings, bool bind = true);

// The file as it is first written: every setting at its default, explained.
std::string DefaultSettingsText();
