/*
 * The default behind the file-dialog seam: both methods build a modal Qt dialog from the request's
 * title, start folder and filter, set open or save mode, and hand it to Run, which adds the
 * default suffix and returns the first chosen path.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace qx3 {
namespace {

class QtFileDialogs : public IFileDialogs {
public:
    QString OpenFileName(const FileDialogRequest& request, QWidget* owner) override {
        QFileDialog dialog(owner, request.Title, request.StartFolder, request.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return Run(dialog, request);
    }
    QString SaveFileName(const FileDialogRequest& request, QWidget* owner) override {
        QFileDialog dialog(owner, request.Title, request.StartFolder, request.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The caller asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        return Run(dialog, request);
    }

private:
    static QString Run(QFileDialog& dialog, const FileDialogRequest& request) {
        dialog.setDefaultSuffix(request.DefaultSuffix);
        // exec waits in its own event loop until the user answers; a cancel returns the empty
        // text.
        if (dialog.exec() != QDialog::Accepted)
            return {};
        const QStringList chosen = dialog.selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.front();
    }
};

} // namespace

template <>
IFileDialogs& DefaultOf<IFileDialogs>() {
    static QtFileDialogs dialogs;
    return dialogs;
}

} // namespace qx3
