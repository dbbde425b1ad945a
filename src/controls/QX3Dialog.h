#pragma once
// The base of every window of the program: it writes "<name> Opened" to the log when it is
// made, knows its default and cancel buttons, and decides what Enter, Escape and the window's
// close do. Windows are shown modally through ShowModal, which counts the open modal windows.
#include <QDialog>

#include <functional>

class QAbstractButton;

namespace qx3 {

class oCustomButton;

class QX3Dialog : public QDialog {
    Q_OBJECT
public:
    // What the window's close (its close box, Alt+F4) does.
    enum class CloseAction {
        Allow,       // the window closes, as its caller's Cancel would see it
        Ignore,      // nothing: the window is closed only by its own buttons
        PressCancel, // the cancel button is pressed, when there is one; else nothing
    };

    // name is the window's name, as the log shows it ("frmMessageBox"). The window is a fixed
    // dialog whose title bar has a close box and no minimise or maximise box.
    explicit QX3Dialog(const QString& name, QWidget* parent = nullptr);

    QString Name() const { return objectName(); }

    // Enter presses the default button when no button has the focus; Escape presses the cancel
    // button. Without a cancel button Escape does nothing.
    void SetDefaultButton(QAbstractButton* button);
    QAbstractButton* DefaultButton() const { return defaultButton_; }
    void SetCancelButton(QAbstractButton* button);
    QAbstractButton* CancelButton() const { return cancelButton_; }

    void SetCloseAction(CloseAction action) { closeAction_ = action; }
    CloseAction GetCloseAction() const { return closeAction_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PressEnter(QKeyEvent* event);
    // True when the focused validated box (if any) accepts its text.
    bool FocusedBoxAccepts() const;

    QAbstractButton* defaultButton_ = nullptr;
    QAbstractButton* cancelButton_ = nullptr;
    CloseAction closeAction_ = CloseAction::Allow;
};

// An item dialog's "Save" and "Cancel" (`cmdSave`, `cmdCancel`), made in that order so that Tab
// reaches Save first: Save is the window's default button, which Enter presses, and Cancel its
// cancel button, which Escape presses. The caller places them, Cancel left of Save.
struct SaveCancelButtons {
    oCustomButton* Save;
    oCustomButton* Cancel;
};
SaveCancelButtons MakeSaveCancelButtons(QX3Dialog& dialog);

// Shows the window modally with no owner and returns when it is hidden (QDialog's result).
// Every modal window goes through here, so the count of open modal windows is always known.
int ShowModal(QDialog& form);
int OpenModalCount();
// Called each time the last open modal window has closed (the main window refreshes from it).
void SetModalsClosedHandler(std::function<void()> handler);

} // namespace qx3
