/*
 * Creates the fee earner group dialog's name box. It asks CreateControl for the type-ahead control
 * by class name and interface id from the plugins folder, and falls back to a plain text box when
 * that fails. g_reported makes the failure message appear once per run, and the test hook clears
 * it.
 */
#include "TypeAheadNameBox.h"

#include <QWidget>

#include "ControlLoader.h"
#include "INimbletypeTypeAheadBox.h"
#include "Log.h"
#include "MessageBox.h"
#include "ProgramFolders.h"
#include "oAllPurposeBox.h"

namespace qx3 {
namespace {

bool g_reported = false;

} // namespace

QWidget* CreateTypeAheadNameBox(QWidget* parent) {
    const QString className = QLatin1String(Nimbletype::kTypeAheadBoxClassName);
    const ControlCreation created =
        CreateControl(className, NIMBLETYPE_TYPEAHEADBOX_IID, parent, PluginsFolder());
    // The cast also checks for success: a null control, or a control of another type, takes the
    // fallback path.
    if (auto* box = TypeAheadOf(created.Control)) {
        // A library passed over on the way (one refused for its permissions, say) is worth
        // knowing about even when the genuine one was found.
        for (const QString& note : created.PassedOver)
            WriteLog(QStringLiteral("Type-ahead box: ") + note);
        box->SetPurgeDuplicates(true);
        return created.Control;
    }
    WriteLog(QStringLiteral("The type-ahead box could not be loaded: ") + created.Error);
    // The log gets every failure, but the user is told only about the first.
    if (!g_reported) {
        g_reported = true;
        CustomMessage(QStringLiteral("The type-ahead box could not be loaded, so the group name "
                                     "box will not offer the names of the other groups. Names "
                                     "can still be typed as usual."),
                      QStringLiteral("Type-Ahead Box"), mbOK, miNotice);
    }
    auto* plain = new oAllPurposeBox(parent);
    plain->SetSpellCheck(false);
    plain->SetCharacterAllowance(0);
    return plain;
}

INimbletypeTypeAheadBox* TypeAheadOf(QWidget* nameBox) {
    // qobject_cast returns nullptr both for the plain box and for a null widget.
    return qobject_cast<INimbletypeTypeAheadBox*>(nameBox);
}

namespace test_hooks {
void ResetTypeAheadReport() {
    g_reported = false;
}
} // namespace test_hooks

} // namespace qx3
