#include "EditorsRegistration.h"

#include "QX3Dialog.h"
#include "SectionEditors.h"
#include "WindowDispatcher.h"
#include "frmCounsel.h"
#include "frmEnhancements.h"

namespace qx3 {
namespace {

// A list window is loaded afresh from the claim at every opening and leads nowhere after.
template <class Window> QString OpenListWindow() {
    Window window;
    ShowModal(window);
    return QString();
}

} // namespace

void RegisterEditors(WindowDispatcher& dispatcher) {
    // Each family of editors adds its windows here as it is built.
    RegisterSectionEditors(dispatcher);
    dispatcher.Register(QStringLiteral("Counsel"), &OpenListWindow<frmCounsel>);
    dispatcher.Register(QStringLiteral("Enhancements"), &OpenListWindow<frmEnhancements>);
}

} // namespace qx3
