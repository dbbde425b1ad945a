#pragma once
// What the user sees while a save or an open waits for another save or program: the windows
// stay drawn, the pointer shows that the program is busy and the footer's progress bar says what
// is waited for. The user's input stays held, as during any save.
#include "FileTypes.h"

namespace qx3 {

// The writer's and the reader's watcher of waits, installed with the shell's services: told
// what holds the file a few times a second, and nullptr once the wait is over. It never saves
// or opens a file.
void ShowFileWait(const fileio::Holder* holder);

// True while a wait is shown. What the event loop runs meanwhile (to draw the windows) must
// open no window of its own: its event loop would take the user's input in the middle of the
// save.
bool FileWaitShown();

} // namespace qx3
