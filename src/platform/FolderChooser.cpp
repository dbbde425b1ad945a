/*
 * The default behind the folder-chooser seam: a Qt dialog showing folders only, opened with no
 * start folder, so Qt picks where it begins.
 */
#include "FolderChooser.h"

#include <QFileDialog>

namespace qx3 {
namespace {

class QtFolderChooser : public IFolderChooser {
public:
    QString ChooseFolder(const QString& title, QWidget* owner) override {
        return QFileDialog::getExistingDirectory(owner, title, QString(),
                                                 QFileDialog::ShowDirsOnly);
    }
};

} // namespace

template <>
IFolderChooser& DefaultOf<IFolderChooser>() {
    static QtFolderChooser chooser;
    return chooser;
}

} // namespace qx3
