#pragma once
// Edits one text replacement of the preferences, or makes a new one on Save.
#include <memory>

#include "QX3Dialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace qx3 {

class clsQX3Replacement;
class oCustomButton;

class frmReplacementEdit : public QX3Dialog {
    Q_OBJECT
public:
    explicit frmReplacementEdit(QWidget* parent = nullptr);

    // The replacement to edit, or none for a new one.
    void Initialise(std::shared_ptr<clsQX3Replacement> replacement);

    void cmdSave_Click();
    void cmdCancel_Click();

private:
    std::shared_ptr<clsQX3Replacement> m_replacement;
    QLineEdit* m_txtInputText = nullptr;
    QPlainTextEdit* m_txtOutputText = nullptr;
    oCustomButton* m_cmdSave = nullptr;
    oCustomButton* m_cmdCancel = nullptr;
};

} // namespace qx3
