#pragma once
// The program's one preferences database, created while the main window loads and kept until
// the program ends.
#include <memory>
#include <vector>

#include "TextReplacements.h"

namespace qx3 {

class clsQX3PreferencesDatabase;

// The preferences; nullptr until CreatePreferencesDatabase has run (and while it runs).
clsQX3PreferencesDatabase* Preferences();

// Reads the preferences from the database folder (ending the program when that folder is
// missing, as GetDatabasePath says), tells the user when a damaged file had to be set aside,
// and makes the result the program's preferences. The sound preference and the text
// replacements read from it from then on.
clsQX3PreferencesDatabase& CreatePreferencesDatabase();

// Replaces the program's preferences (nullptr removes them), e.g. for a test.
void SetPreferences(std::unique_ptr<clsQX3PreferencesDatabase> preferences);

// Saves the preferences file; false when nothing was saved (the user has been told why).
bool SavePreferences();

// The user's text replacements in list order, with line feeds for line breaks, as the general
// text boxes apply them (none before the preferences exist). The controls read them through
// their provider at every space.
std::vector<TextReplacement> PreferencesReplacements();

// The missing-folder recipe of the start-up: the standard Databases and Logs folders are made
// (readable by the user alone) when they are not there.
void PrepareProgramFolders();

} // namespace qx3
