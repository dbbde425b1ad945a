#pragma once
// The shell's side of the claim model's services: the program's message box, the log, the
// footer's progress bar and the desktop's message box; and what the user sees while a save or
// an open waits for another save.
namespace qx3 {

// Installs them for the rest of the run.
void InstallShellServices();

} // namespace qx3
