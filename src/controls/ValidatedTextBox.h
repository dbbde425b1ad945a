#pragma once
// What the date, decimal, integer and time boxes share: one inner single-line text box, a check
// that validates and normalises its text in place, white for a valid text and pale peach for an
// invalid one, and the focus sent back to a box the user leaves while its text is invalid.
#include <QWidget>

#include <cstdint>
#include <vector>

#include "ValidatedBox.h"

class QLineEdit;

namespace qx3 {

class ValidatedTextBox : public QWidget, public IValidatedBox {
    Q_OBJECT
    // Read by name, as the required-fields check reads every box.
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    static constexpr std::uint32_t kValidColour = 0xFFFFFF;
    static constexpr std::uint32_t kInvalidColour = 0xF1F6FF;

    virtual QString Text() const;
    virtual void SetText(const QString& text);
    // Replaces the text as the program's and drops the invalid colour of what was there before;
    // a box that checks the program's text checks the new one as usual.
    void ResetText(const QString& text);
    // False also while the part of the window holding the box is disabled: the user cannot
    // type into it.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The inner box (object name "txtText").
    QLineEdit* TextBox() const { return m_txtText; }
    // The inner box shows the invalid colour.
    bool ShownInvalid() const;

    // Runs the check as Enter would before the window's default button.
    bool CheckBeforeDefault() override;

signals:
    // The user left the inner box and its check ran: `valid` is the check's result.
    void Left(bool valid);

protected:
    // Why the check runs. Only a text the user typed (or asked to be checked) may move the focus;
    // a text the program set is normalised quietly.
    enum class Cause { Left, Asked, Program };

    ValidatedTextBox(const QString& designedText, bool checkProgramText, QWidget* parent);

    // Validates and normalises the inner text (through WriteText); false when it is invalid.
    virtual bool Validate(Cause cause) = 0;
    // Whether a disabled box that fails shows the invalid colour.
    virtual bool ColourDisabledInvalid() const { return true; }

    // Runs the check: the valid colour first, then Validate; on failure the invalid colour and,
    // for a text the user gave, the focus back into the box.
    bool RunCheck(Cause cause);
    // Writes the inner text without running the check again.
    void WriteText(const QString& text);
    // The inner box is the focused control of its window (active or not).
    bool IsActiveControl() const;
    // The inner box starts `left` pixels from the left edge and takes the rest of the width.
    void SetInnerLeft(int left);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnTextChanged();
    void SetColour(std::uint32_t bgr);
    void ReturnFocus();
    // The user left the inner box: the check runs, once for each time the box was entered.
    // False when it refused the text.
    bool Leave();

    QLineEdit* m_txtText = nullptr;
    bool m_checkProgramText = false;
    bool m_checking = false;
    bool m_entered = false; // the inner box had the focus since it last lost it
    int m_innerLeft = 0;
};

// Checks the boxes in order, as Enter would before a window acts on them: false at the first
// invalid one, which then has the focus, so a window never stores a text its box refuses. A box
// the user cannot edit is passed over: it could neither take the focus nor be put right.
bool BoxesValid(const std::vector<ValidatedTextBox*>& boxes);

// A box the user cannot edit whose text its check refuses (only a hand-made file puts one there):
// the window keeps the value it loaded into the box rather than writing the refused text.
bool KeepsStoredValue(ValidatedTextBox& box);

} // namespace qx3
