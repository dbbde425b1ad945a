#pragma once
// The program's own message box: the header band with the title and an icon, the message, and
// the buttons of one of four button sets. It can be closed only by its buttons, so a question
// is never answered by accident. It never grows beyond the screen: a message too long for it
// scrolls, and a word longer than a line breaks where it must.
#include "MessageText.h"
#include "QX3Dialog.h"

class QTimer;

namespace qx3 {

class oCustomButton;
class oHeaderBar;

class frmMessageBox : public QX3Dialog {
    Q_OBJECT
public:
    explicit frmMessageBox(QWidget* parent = nullptr);

    // Sets the texts, the buttons (0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel) and the icon
    // (0 error, 1 question, 2 notice), lays the box out and plays the alert sound. With
    // autoOKSeconds above 0 the box answers OK by itself after that many seconds.
    void Initialise(const QString& text, const QString& title, int buttons, int icon,
                    int autoOKSeconds = 0);

    // The code of the button that closed the box: 0 OK, 1 Cancel, 2 Yes, 3 No. A box closed in
    // any other way keeps the 0 it started with.
    int Response() const { return response_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    oCustomButton* AddButton(const char* name, const QString& caption, int leftTwips, int code);
    void Arrange(const QString& text);

    oHeaderBar* header_;
    MessageText text_;
    QWidget* buttonStrip_;
    oCustomButton* ok_;
    oCustomButton* yes_;
    oCustomButton* no_;
    oCustomButton* cancel_;
    QTimer* autoOK_;
    int response_ = 0;
};

// The path of the alert sound beside the program: <program folder>/Sounds/Alert.wav.
QString AlertSoundPath();

} // namespace qx3
