#pragma once
// Choosing a folder with the platform's folder browser.
#include <QString>

class QWidget;

namespace qx3 {

// The chosen folder's full path, or "" when the user cancels. Writes "Begin Get Folder" and
// "End Get Folder" to the log around the browser.
QString BrowseForFolder(const QString& title, QWidget* ownerForm);

} // namespace qx3
