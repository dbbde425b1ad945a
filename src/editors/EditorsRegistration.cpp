/*
 * Fills the main window's dispatcher with one opener per key. List windows go through
 * OpenListWindow, which builds a fresh window, shows it modally and returns an empty string. The
 * chained windows go through OpenChainedWindow, and the blank-items check is a lambda. The section
 * editors are registered first, by RegisterSectionEditors.
 */
#include "EditorsRegistration.h"

#include "ChainedListWindow.h"
#include "QX3Dialog.h"
#include "SectionEditors.h"
#include "WindowDispatcher.h"
#include "frmCommunications.h"
#include "frmCounsel.h"
#include "frmDisbursements.h"
#include "frmEnhancements.h"
#include "frmFamilyAdvocacyScheme.h"
#include "frmFeeEarnerGroups.h"
#include "frmFormSetup.h"
#include "frmScheduleOfTime.h"
#include "mdCheckForBlankItems.h"

namespace qx3 {
namespace {

// A list window is loaded afresh from the claim at every opening and leads nowhere after.
template <class Window> QString OpenListWindow() {
    // Built on the stack, so the window is destroyed as soon as the function returns after
    // ShowModal.
    Window window;
    ShowModal(window);
    // Every opener gives back a QString; a list window always gives an empty one.
    return QString();
}

} // namespace

void RegisterEditors(WindowDispatcher& dispatcher) {
    // Each family of editors adds its windows here as it is built.
    RegisterSectionEditors(dispatcher);
    dispatcher.Register(QStringLiteral("Counsel"), &OpenListWindow<frmCounsel>);
    dispatcher.Register(QStringLiteral("Enhancements"), &OpenListWindow<frmEnhancements>);
    dispatcher.Register(QStringLiteral("Disbursements"), &OpenChainedWindow<frmDisbursements>);
    dispatcher.Register(QStringLiteral("Family Advocacy Scheme"),
                        &OpenChainedWindow<frmFamilyAdvocacyScheme>);
    dispatcher.Register(QStringLiteral("Form Setup"), &OpenListWindow<frmFormSetup>);
    dispatcher.Register(QStringLiteral("Fee Earners / Rates"), &OpenListWindow<frmFeeEarnerGroups>);
    dispatcher.Register(QStringLiteral("Schedule of Time"), &OpenChainedWindow<frmScheduleOfTime>);
    dispatcher.Register(QStringLiteral("Communications"), &OpenChainedWindow<frmCommunications>);
    // No window is opened here: the opener runs the check itself and returns an empty string, as
    // the list windows do.
    dispatcher.Register(QStringLiteral("CheckForBlankItems"), [] {
        CheckForBlankItems();
        return QString();
    });
}

} // namespace qx3
