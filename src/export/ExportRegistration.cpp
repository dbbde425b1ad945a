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
        if (const QString why = ExportUnavailableMessage(claim.FormType(), templateFolder);
            !why.isEmpty()) {
            CustomMessage(why, QStringLiteral("Export Error"), mbOK, miError);
            return QString();
        }
        frmExportToWord dialog(claim, templateFolder);
        ShowModal(dialog);
        return QString();
    });
}

} // namespace qx3
