// The player's settings file: "name = value" lines, '#' starts a comment.
#pragma once

#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "platform/launch.h"

// Reads the file at path into settings (display, scale, volumes, touch controls) and the key
// and button bindings. A line that cannot be used leaves its setting at the default and adds a
// warning naming the line; nothing in the file stops the game. A missing file is written with
// the defaults and their explanations (and its folder made), when that can be done.
void LoadSettingsFile(const std::string& path, LaunchSettings& settings, std::vector<std::string>& warnings);

// Reads settings text (the file's content) as LoadSettingsFile does; warnings name `name`.
// bind false: the key and button bindings and the play aids' settings are checked but left as
// they are.
void ReadSettings(std::istream& in, const std::string& name, LaunchSettings& settings,
                  std::vector<std::string>& warnings, bool bind = true);

// The file as it is first written: every setting at its default, explained.
std::string DefaultSettingsText();

// The value the file holds for a setting by its name ("display", "key_jump", ...), as it
// stands in settings and the current bindings; empty for a name the file does not know.
std::string SettingValue(const std::string& name, const LaunchSettings& settings);

// Settings text with new values: every "name = value" line of each named setting gets the new
// value (its comment and spacing before the value kept); a setting no line names is added at
// the end. Every other line, comments, blank lines and lines the game does not understand,
// stays exactly as it is.
std::string RewriteSettings(const std::string& text, const std::vector<std::pair<std::string, std::string>>& values);

// Writes the named settings, as settings and the current bindings hold them, into the file at
// path (the defaults' text when it is missing), whole: a new file flushed and renamed over the
// old one, so that a crash leaves the old file or the new one, never a torn one. A file the
// player made read-only is left as it is. False, with the reason in error, when the file could
// not be written.
bool SaveSettingsFile(const std::string& path, const std::vector<std::string>& names, const LaunchSettings& settings,
                      std::string& error);
