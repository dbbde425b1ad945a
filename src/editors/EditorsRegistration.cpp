#include "EditorsRegistration.h"

#include "QX3Dialog.h"
#include "SectionEditors.h"
#include "WindowDispatcher.h"
#include "frmCounsel.h"
#include "frmEnhancements.h"
#include "frmCommunications.h"
#include "frmScheduleOfTime.h"
#include "mdCheckForBlankItems.h"

namespace qx3 {
namespace {

// A list window is loaded afresh from the claim at every opening and leads nowhere after.
template <class Window> QString OpenListWindow() {
    Window window;
    ShowModal(window);
    return QString();
}

// A window of the section chain returns the key of the window it leaves for.
template <class Window> QString OpenSectionListWindow() {
    Window window;
    ShowModal(window);
    return window.NextKey();
}

} // namespace

void RegisterEditors(WindowDispatcher& dispatcher) {
    // Each family of editors adds its windows here as it is built.
    RegisterSectionEditors(dispatcher);
    dispatcher.Register(QStringLiteral("Counsel"), &OpenListWindow<frmCounsel>);
    dispatcher.Register(QStringLiteral("Enhancements"), &OpenListWindow<frmEnhancements>);
    dispatcher.Register(QStringLiteral("Schedule of Time"),
                        &OpenSectionListWindow<frmScheduleOfTime>);
    dispatcher.Register(QStringLiteral("Communications"),
                        &OpenSectionListWindow<frmCommunications>);
    dispatcher.Register(QStringLiteral("CheckForBlankItems"), [] {
        CheckForBlankItems();
        return QString();
    });
}

} // namespace qx3
