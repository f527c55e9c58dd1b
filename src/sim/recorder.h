// Records a session's input, frame by frame, as a runner script: what the game read at each
// input frame, run-length coded as "N KEYS" lines. Played by tessaveril-sim or by
// tessaveril --replay from the same saves, it gives the same game. It follows the session's
// timeline as the journal does (sim/journal.h): a rewind cuts it, a state loaded brings its run;
// a run that starts from other saves than the session's is written as a run file, with them.
#pragma once

// Starts recording into the file at path (replaced); false when it cannot be written.
bool StartRecording(const char* path);

// Writes the last run of frames and closes the file.
void StopRecording();
