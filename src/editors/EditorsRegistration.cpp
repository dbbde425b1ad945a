#include "EditorsRegistration.h"

#include "SectionEditors.h"
#include "WindowDispatcher.h"

namespace qx3 {

void RegisterEditors(WindowDispatcher& dispatcher) {
    // Each family of editors adds its windows here as it is built.
    RegisterSectionEditors(dispatcher);
}

} // namespace qx3
