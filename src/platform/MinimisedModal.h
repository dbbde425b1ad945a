#pragma once
// A modal window that the window manager lets the user minimise must never leave the program's
// other windows on screen waiting for an answer nobody can see: they cannot be used, and a click
// on one of them does not bring the modal window back (the window manager and Qt both hand the
// focus to the hidden modal window). So, while any modal window is open (the program's own, the
// desktop's message box, the file and folder dialogs, one opened from another), the program goes
// down as a whole with the top one, and comes back as a whole, each window as it was and the
// modal window on top and active, as soon as the user brings back any of its windows (the task
// bar or window list, Alt+Tab, a click, an activation). A window the window manager will not
// minimise would be left on screen waiting: then the modal window comes straight back.

namespace qx3 {

// Watches every window of the application from now on; once is enough, and a second call does
// nothing. Needs the QApplication.
void InstallMinimisedModalReturn();

} // namespace qx3
