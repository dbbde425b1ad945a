#pragma once
// The claim file commands: New, Open, Save and Save As, the save question before a claim would
// be lost, the overwrite question, and the version warning of an opened file. Each command
// returns what happened; the questions and warnings are asked here, while a file that cannot
// be read or written is reported by the model's reader and writer themselves.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ClaimSession.h"
#include "FileDialogs.h"
#include "ShellEnvironment.h"

namespace qx3 {

enum class SaveResult {
    Saved,
    Cancelled, // no path chosen, or overwriting declined: nothing was written
    Failed,    // the writer could not write the file and has told the user why
};

enum class OpenResult {
    Opened,
    Cancelled,  // the save question was cancelled, or no file was chosen
    NotAClaim,  // the file could not be read as a claim; a new claim took its place
    OutOfMemory, // memory ran out; the user was told, and the claim that was open stays
};

class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(ClaimSession& session, IShellEnvironment& environment,
                 QObject* parent = nullptr);

    // The window that owns the file dialogs.
    void SetDialogOwner(QWidget* owner) { m_owner = owner; }

    bool FormHasChanged() const { return m_session.FormHasChanged(); }
    // Offers to save a changed claim. True when the caller may go on: nothing to save, saved,
    // or declined. False when the user cancelled or the save did not happen.
    bool ConfirmSaveChanges();
    // Saves the current claim, choosing the file first when asked to or when it has none.
    SaveResult SaveForm(bool saveAs);
    // Lets the user choose where to save. The chosen path, or an empty text when cancelled or
    // overwriting was declined; the claim is not touched.
    QString SaveFormAs();
    // True when no file is at the path or the user agrees to overwrite it.
    bool ConfirmOverwrite(const QString& path);
    // Replaces the current claim with a new one, after the save question unless skipped.
    // False when the user cancelled and the claim stayed.
    bool NewForm(bool skipConfirm);
    // The save question, then the Open dialog, then the chosen file.
    OpenResult OpenForm();
    // Opens the claim file at the path without asking anything first.
    OpenResult LoadFormFromFile(const QString& path);
    // The save question before the program ends. True when it may end; the program's last log
    // line is then written.
    bool ConfirmExit();

    // Where the Open and Save As dialogs start: the current claim's folder, else the folder
    // last used for a claim (in this run or an earlier one), else the home folder.
    QString DialogStartFolder() const;

signals:
    // A new claim became current (New or Open): the footer's time-spent box stops and the
    // preview returns to the schedule of time.
    void ClaimReplaced();
    // The main window's refresh: its log line, header, tab selection and preview.
    void RefreshRequested();
    // The claim is about to be saved, or left after the save question: what the user typed
    // into a box of the main window that has not yet been left is written into it first, so
    // that the save includes it and the question knows of it.
    void CommitTyping();

private:
    void Activate();
    // LoadFormFromFile with the path made absolute; a lack of memory is left to the caller.
    OpenResult LoadForm(const QString& path);
    FileDialogRequest ClaimFileRequest(const QString& title) const;
    void RememberFolder(const QString& file);

    ClaimSession& m_session;
    IShellEnvironment& m_environment;
    QPointer<QWidget> m_owner;
    QString m_lastFolder; // of the claim last opened or saved in this run; also kept for later runs
};

// The program's file commands, set by the main window: File > Save of the editors and list
// windows reaches the claim file through them. Null until the main window has loaded.
FileCommands* ProgramFileCommands();
void SetProgramFileCommands(FileCommands* commands);

// The address the "Version Error" message sends the user to for the latest version.
inline constexpr const char* kLatestVersionAddress = "www.tolvex.example/qx3";

} // namespace qx3
