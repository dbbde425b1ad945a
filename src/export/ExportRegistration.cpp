#include "ExportRegistration.h"

#include "ClaimSession.h"
#include "MessageBox.h"
#include "WindowDispatcher.h"
#include "frmMain.h"

namespace qx3 {

void RegisterExport(WindowDispatcher& dispatcher, std::filesystem::path templateFolder) {
    dispatcher.Register(frmMain::kExportToWord, [templateFolder] {
        ClaimSession* session = ProgramSession();
        if (!session || !session->HasClaim())
            return QString();
        clsQX3Form& claim = session->CurrentClaim();
        // In place of looking for a word processor: the export needs its own page templates.
        if (!ExportAvailable(claim.FormType(), templateFolder)) {
            CustomMessage(QStringLiteral("Tolvex QX3 could not find the export templates of this "
                                         "claim's form. Please reinstall Tolvex QX3 and try "
                                         "again."),
                          QStringLiteral("Export Error"), mbOK, miError);
            return QString();
        }
        frmExportToWord dialog(claim, templateFolder);
        ShowModal(dialog);
        return QString();
    });
}

} // namespace qx3
