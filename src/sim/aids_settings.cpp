/*
 * Holds the single settings object, built with its defaults on first call.
 */
#include "sim/aids_settings.h"

AidsSettings& CurrentAidsSettings() {
    static AidsSettings settings;
    return settings;
}
