#pragma once
// The communications section: every fee earner with its counts of calls, letters in and letters
// out, changed from the keyboard (C, I, O; with Shift alone they go down, never below 0), by a
// right click on a count, or exactly in the correspondences dialog; and for each kind whether
// it is enhanced and by which enhancement. The window stands in the section chain; every way
// out but the close box stores the enhancements first. Counts are written at once.
#include <QString>

#include <cstdint>

#include "QX3Dialog.h"

class QAction;

namespace qx3 {

class oCustomButton;
class oEnhancementsBox;
class oLeftRightButton;
class oSGrid;

// The kinds of count, as the grid's columns 3 to 5 show them.
enum class CountKind { Calls, LettersIn, LettersOut };

class frmCommunications : public QX3Dialog {
    Q_OBJECT
public:
    frmCommunications();

    // The key the window asked for when it left; empty after Close and the close box.
    QString NextKey() const { return m_nextKey; }

    oSGrid* sgCommunications() const { return m_grid; }
    oEnhancementsBox* Picker(CountKind kind) const;
    oLeftRightButton* FormSwitcher() const { return m_switcher; }
    oCustomButton* cmdClose() const { return m_cmdClose; }
    oCustomButton* cmdScheduleOfTime() const { return m_cmdScheduleOfTime; }
    oCustomButton* cmdDisbursements() const { return m_cmdDisbursements; }
    QAction* mnuSave() const { return m_mnuSave; }
    QAction* mnuScheduleOfTime() const { return m_mnuScheduleOfTime; }
    QAction* mnuDisbursements() const { return m_mnuDisbursements; }

    // The grid's notifications, as the grid raises them. Keys are Qt keys and modifiers.
    // CountKey is true when the key changed a count.
    bool CountKey(int keyCode, Qt::KeyboardModifiers modifiers, std::int32_t itemData);
    void CountRightClick(int row, int column, Qt::KeyboardModifiers modifiers);
    void OpenCounts(int column, std::int32_t itemData);
    void RowNumberTyped(const QString& typed);

    void Close();
    void Previous() { Leave(false); }
    void Next() { Leave(true); }
    void JumpTo(const QString& key);

private:
    void LoadSection();
    void StoreSection();
    void Leave(bool next);
    std::int32_t ItemDataOfRow(int row) const;

    oSGrid* m_grid = nullptr;
    oEnhancementsBox* m_pickers[3] = {};
    oLeftRightButton* m_switcher = nullptr;
    oCustomButton* m_cmdClose = nullptr;
    oCustomButton* m_cmdScheduleOfTime = nullptr;
    oCustomButton* m_cmdDisbursements = nullptr;
    QAction* m_mnuSave = nullptr;
    QAction* m_mnuScheduleOfTime = nullptr;
    QAction* m_mnuDisbursements = nullptr;
    QString m_nextKey;
};

} // namespace qx3
