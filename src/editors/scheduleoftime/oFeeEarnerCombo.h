#pragma once
// The fee earner picker of a schedule of time item: the claim's fee earners in their order, each
// labelled with the function key that picks it (F1 to F12 with Shift, Control and Alt held in
// eight ways, 96 in all). The last choice is remembered in the claim, so the next new item
// starts with the same fee earner.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;

namespace qx3 {

class clsQX3FeeEarner;

// The label in front of the reference of the entry at position i (1-based): "F1 - ",
// "Shift F2 - ", ...; empty past the 96th entry.
QString FeeEarnerShortcutLabel(int i);

class oFeeEarnerCombo : public QWidget {
    Q_OBJECT
public:
    explicit oFeeEarnerCombo(QWidget* parent = nullptr);

    // Selects the fee earner's entry; nothing, or one the list does not hold, changes nothing.
    void SetSelectedFeeEarner(const std::shared_ptr<clsQX3FeeEarner>& feeEarner);
    // The claim's fee earner of the selected entry; nothing when none is selected.
    std::shared_ptr<clsQX3FeeEarner> SelectedFeeEarner() const;
    // Its UniqueID; empty when none is selected.
    std::string SelectedFeeEarnerUniqueID() const;
    // Leaves no entry selected (the remembered choice is not touched).
    void SelectNone();

    // For every key pressed in the list: F1 to F12 with the modifiers held select the entry of
    // that shortcut when there is one, and the key is swallowed (keyCode set to 0) either way.
    // Any other key is left alone. keyCode is a Qt key.
    void SelectByKeyCode(int& keyCode, Qt::KeyboardModifiers modifiers);

    QComboBox* List() const { return m_list; }

    // Empties the list and fills it from the current claim, then selects the remembered entry.
    void FillList();

signals:
    // After every change of the selection.
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectionChanged(int position);

    QComboBox* m_list = nullptr;
};

} // namespace qx3
