// The state as one JSON object on one line.
#pragma once

#include <string>

std::string DumpState();
