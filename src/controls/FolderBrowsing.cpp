/*
 * Opens the folder chooser over the owner window and returns its answer, with a log line before
 * and after.
 */
#include "FolderBrowsing.h"

#include "FolderChooser.h"
#include "Services.h"

namespace qx3 {

QString BrowseForFolder(const QString& title, QWidget* ownerForm) {
    Services().WriteLog("Begin Get Folder");
    const QString folder = FolderChooser().ChooseFolder(title, ownerForm);
    Services().WriteLog("End Get Folder");
    return folder;
}

} // namespace qx3
