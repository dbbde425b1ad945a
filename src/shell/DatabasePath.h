#pragma once
// The database folder: where it is stored, how it is resolved, and the three set-up tasks that
// the splash window's keys start.
#include <QString>

#include <functional>

#include "DatabaseFolderUse.h"

class QWidget;

namespace qx3 {

// The standard database folder: "Databases" in the program folder.
QString DefaultDatabasePath();

// Resolves the database folder from the stored value (one trailing "/" dropped; the standard
// folder when empty), makes the standard folder when it is missing, writes the folder back and
// returns it. A folder that does not exist shows "Folder Error" and gives an empty text: when
// the preferences are being read at start-up the program then ends; when they are being saved
// the save is skipped and the program goes on.
QString GetDatabasePath(DatabaseFolderUse use);

// False when the value could not be stored (the user has been told).
bool SetDatabasePath(const QString& path);

// Splash key "p": choose an existing folder and store it; a folder without a preferences file
// is stored only after the user says so.
void SelectDatabasePath(QWidget* owner);
// Splash key "r": after a Yes, forget the stored folder so the standard one is used.
void ResetDatabasePath(QWidget* owner);
// Splash key "d": choose or create a folder, write a new preferences file there and store the
// folder. True when all of that succeeded and the user was told so.
bool DatabaseCreation(QWidget* owner);

// What ends the program after a missing database folder at start-up; tests replace it (an empty
// function restores the default, which exits at once).
void SetProgramEndHandler(std::function<void()> handler);

} // namespace qx3
