// What the pieces of the headless backend share among themselves.
#pragma once

// Forgets every started sound and every voice, for SysEnd.
void ResetHeadlessSounds();
