#pragma once
// The services the claim model calls on the program around it. The shell installs its own
// implementation at start-up; until then a silent default answers OK to every message.
#include <string>
#include <vector>

namespace qx3 {

// Button sets, icons and results of CustomMessage, shared by every caller.
enum MessageButtons { mbOK = 0, mbOKCancel = 1, mbYesNo = 2, mbYesNoCancel = 3 };
enum MessageIcon { miError = 0, miQuestion = 1, miNotice = 2 };
enum MessageResult { mrOK = 0, mrCancel = 1, mrYes = 2, mrNo = 3 };

class IModelServices {
public:
    virtual ~IModelServices() = default;
    // The program's own modal message box.
    virtual MessageResult CustomMessage(const std::string& message, const std::string& title,
                                        MessageButtons buttons, MessageIcon icon) = 0;
    // One time-stamped line in the day's log, when logging is on.
    virtual void WriteLog(const std::string& text) = 0;
    // One line per text, as WriteLog writes each; the shell writes a long list at once.
    virtual void WriteLogLines(const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            WriteLog(text);
    }
    // The progress bar in the main window's footer.
    virtual void SetProgress(long value, long max, const std::string& text) = 0;
    virtual void ClearProgress() = 0;
    // The system's standard message box with the stop icon and an OK button, used by the
    // self-reporting file helpers.
    virtual void SystemErrorMessage(const std::string& message, const std::string& title) = 0;
};

// The installed services; a silent default when none is installed.
IModelServices& Services();
// Installs services (nullptr restores the silent default). The caller keeps ownership.
void SetServices(IModelServices* services);

} // namespace qx3
