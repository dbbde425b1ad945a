#pragma once
// Registers File > Export with the main window's dispatcher.
#include <filesystem>

#include "frmExportToWord.h"

namespace qx3 {

class WindowDispatcher;

// The export dialog opens on the current claim when the templates of its form are present and
// can be read; otherwise the user is told why and nothing opens.
void RegisterExport(WindowDispatcher& dispatcher,
                    std::filesystem::path templateFolder = ProgramTemplateFolder());

} // namespace qx3
