/*
 * A fake of the model's services that lives for one test. The constructor installs it through
 * SetServices, and the destructor puts back the pointer that Services() returned at construction,
 * so fakes must end in the reverse order they began. Each call is appended to a public member for
 * the test to read afterwards. CustomMessage hands out the scripted answers from the front of
 * answers and returns mrOK once they run out.
 */
#pragma once
// A recording fake of the model's services, with scripted answers for CustomMessage.
#include <deque>
#include <string>
#include <vector>

#include "Services.h"

namespace qx3::test {

struct RecordedMessage {
    std::string message;
    std::string title;
    int buttons = 0;
    int icon = 0;
};

class RecordingServices : public IModelServices {
public:
    // Installs itself; on leaving, puts back whatever was installed before, so fakes nest.
    RecordingServices() : m_previous(&Services()) { SetServices(this); }
    ~RecordingServices() override { SetServices(m_previous); }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    MessageResult CustomMessage(const std::string& message, const std::string& title,
                                MessageButtons buttons, MessageIcon icon) override {
        messages.push_back({message, title, buttons, icon});
        if (answers.empty())
            return mrOK;
        const MessageResult r = answers.front();
        answers.pop_front();
        return r;
    }
    void WriteLog(const std::string& text) override { log.push_back(text); }
    // Each call is kept as one line, e.g. SetProgress(3, 10, "Saving") records "3/10 Saving".
    void SetProgress(long value, long max, const std::string& text) override {
        progress.push_back(std::to_string(value) + "/" + std::to_string(max) + " " + text);
    }
    void ClearProgress() override { ++progressCleared; }
    void SystemErrorMessage(const std::string& message, const std::string& title) override {
        // Buttons and icon are recorded as 0, since this call carries neither.
        systemMessages.push_back({message, title, 0, 0});
    }

    std::deque<MessageResult> answers;
    std::vector<RecordedMessage> messages;
    std::vector<RecordedMessage> systemMessages;
    std::vector<std::string> log;
    std::vector<std::string> progress;
    int progressCleared = 0;

private:
    IModelServices* m_previous;
};

} // namespace qx3::test
