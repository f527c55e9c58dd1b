/*
 * Prints the text as given, adding no newline of its own.
 */
#include "platform/player_message.h"

#include <cstdio>

void TellPlayer(const std::string& text, bool failure) { std::fputs(text.c_str(), failure ? stderr : stdout); }
