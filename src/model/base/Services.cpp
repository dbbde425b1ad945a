/*
 * Keeps the process-wide services pointer, which starts at a do-nothing implementation whose
 * CustomMessage answers mrOK, so model code may call Services() before the shell installs its own.
 */
#include "Services.h"

namespace qx3 {
namespace {

class SilentServices final : public IModelServices {
public:
    MessageResult CustomMessage(const std::string&, const std::string&, MessageButtons,
                                MessageIcon) override {
        return mrOK;
    }
    void WriteLog(const std::string&) override {}
    void SetProgress(long, long, const std::string&) override {}
    void ClearProgress() override {}
    void SystemErrorMessage(const std::string&, const std::string&) override {}
};

SilentServices g_silent;
IModelServices* g_services = &g_silent;

} // namespace

IModelServices& Services() { return *g_services; }

// A null argument restores the silent default, so Services() never dereferences null.
void SetServices(IModelServices* services) { g_services = services ? services : &g_silent; }

} // namespace qx3
