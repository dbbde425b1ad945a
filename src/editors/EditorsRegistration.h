#pragma once
// Registers every editor and list window with the main window's dispatcher, under the keys of
// the sub-section tabs and menu entries that open them.

namespace qx3 {

class WindowDispatcher;

void RegisterEditors(WindowDispatcher& dispatcher);

} // namespace qx3
