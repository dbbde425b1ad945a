#pragma once
// Scripted fakes of every modal thing a window can open. Each installs itself for its lifetime
// and puts back what it replaced. A box that appears with no answer scripted, or an answer left
// unused at the end, fails the test: a flow that would block a user is never passed silently.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "Clock.h"
#include "DesktopOpener.h"
#include "FileDialogs.h"
#include "FolderChooser.h"
#include "MessageBox.h"
#include "SoundPlayer.h"
#include "SystemMessageBox.h"

namespace qx3::test {

template <class I>
class InstalledFake : public I {
public:
    InstalledFake() { previous_ = Seam<I>::Install(this); }
    ~InstalledFake() override { Seam<I>::Install(previous_); }
    InstalledFake(const InstalledFake&) = delete;
    InstalledFake& operator=(const InstalledFake&) = delete;

private:
    I* previous_ = nullptr;
};

class FakeMessageBox : public InstalledFake<IMessagePresenter> {
public:
    ~FakeMessageBox() override {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted message box answer(s) unused";
    }
    // Scripts the answer of the next box (codes: 0 OK, 1 Cancel, 2 Yes, 3 No).
    FakeMessageBox& Answer(int code) {
        answers.push_back(code);
        return *this;
    }
    int Present(const MessageRequest& request) override {
        shown.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << request.Title.toStdString() << ": "
                          << request.Message.toStdString();
            return mrOK;
        }
        const int code = answers.front();
        answers.pop_front();
        return code;
    }

    std::deque<int> answers;
    std::vector<MessageRequest> shown;
};

class FakeSystemMessageBox : public InstalledFake<ISystemMessageBox> {
public:
    ~FakeSystemMessageBox() override {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted system box answer(s) unused";
    }
    // Scripts the answer of the next desktop message box.
    FakeSystemMessageBox& Answer(SystemAnswer answer) {
        answers.push_back(answer);
        return *this;
    }
    SystemAnswer Show(const SystemMessage& message, QWidget*) override {
        shown.push_back(message);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected system message box: " << message.Title.toStdString()
                          << ": " << message.Text.toStdString();
            return SystemAnswer::OK;
        }
        const SystemAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<SystemAnswer> answers;
    std::vector<SystemMessage> shown;
};

class FakeFolderChooser : public InstalledFake<IFolderChooser> {
public:
    ~FakeFolderChooser() override {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted folder answer(s) unused";
    }
    // Scripts the next chosen folder ("" is a cancel).
    FakeFolderChooser& Answer(const QString& folder) {
        answers.push_back(folder);
        return *this;
    }
    QString ChooseFolder(const QString& title, QWidget*) override {
        titles.push_back(title);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected folder chooser: " << title.toStdString();
            return {};
        }
        QString folder = answers.front();
        answers.pop_front();
        return folder;
    }

    std::deque<QString> answers;
    QStringList titles;
};

class FakeFileDialogs : public InstalledFake<IFileDialogs> {
public:
    ~FakeFileDialogs() override {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted file dialog answer(s) unused";
    }
    // Scripts the path chosen in the next Open or Save dialog ("" is a cancel). The path is
    // returned as given: the fake adds no extension of its own.
    FakeFileDialogs& Answer(const QString& path) {
        answers.push_back(path);
        return *this;
    }
    QString OpenFileName(const FileDialogRequest& request, QWidget*) override {
        return Next("Open", request);
    }
    QString SaveFileName(const FileDialogRequest& request, QWidget*) override {
        return Next("Save", request);
    }

    std::deque<QString> answers;
    QStringList kinds; // "Open" or "Save", one per dialog shown
    std::vector<FileDialogRequest> requests;

private:
    QString Next(const QString& kind, const FileDialogRequest& request) {
        kinds.push_back(kind);
        requests.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << kind.toStdString() << " file dialog";
            return {};
        }
        QString path = answers.front();
        answers.pop_front();
        return path;
    }
};

class FakeSoundPlayer : public InstalledFake<ISoundPlayer> {
public:
    void Play(const QString& wavPath) override { played.push_back(wavPath); }
    QStringList played;
};

class FakeDesktopAlert : public InstalledFake<IDesktopAlert> {
public:
    void Alert() override { ++alerts; }
    int alerts = 0;
};

class FakeDesktopOpener : public InstalledFake<IDesktopOpener> {
public:
    bool Open(const QUrl& url, std::function<void()> failed) override {
        opened.push_back(url);
        failures.push_back(std::move(failed));
        return result;
    }
    // The opener of the last open fails now, as a desktop opener exiting with an error does
    // some time after it started.
    void FailLast() {
        ASSERT_FALSE(failures.empty()) << "nothing was opened";
        if (failures.back())
            failures.back()();
    }
    std::vector<QUrl> opened;
    std::vector<std::function<void()>> failures;
    bool result = true;
};

class FakeClock : public InstalledFake<IClock> {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(10, 0)))
        : now(std::move(start)) {}
    QDateTime Now() override { return now; }
    qint64 MonotonicSeconds() override { return monotonic; }
    // Time passing: both clocks move on. Setting `now` alone is the user setting the clock.
    void Advance(qint64 seconds) {
        now = now.addSecs(seconds);
        monotonic += seconds;
    }
    QDateTime now;
    qint64 monotonic = 1000;
};

} // namespace qx3::test
