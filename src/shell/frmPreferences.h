#pragma once
// The preferences dialog: the general settings, the text replacements and the rate sets. The
// general settings reach the preferences only when Close is pressed, which also saves the file;
// the two lists change the preferences at once through their item dialogs and Delete.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "QX3Dialog.h"

class QLineEdit;
class QMenu;

namespace qx3 {

class clsQX3PreferencesDatabase;
class oCheckBox;
class oContentSwitcher;
class oCustomButton;
class oDecimalBox;
class oFrame;
class oHeaderBar;
class oSGrid;

class frmPreferences : public QX3Dialog {
    Q_OBJECT
public:
    // The pages of the switcher.
    enum Page { pgGeneral = 1, pgReplacements = 2, pgRateSets = 3 };

    // Loads from the program's preferences, which must exist.
    explicit frmPreferences(QWidget* parent = nullptr);

    // The page switcher: an opener switches it to the page it wants before showing the window.
    oContentSwitcher* PreferencesSwitcher() const { return m_oPreferencesSwitcher; }

    void cmdClose_Click();
    void cmdAddReplacement_Click();
    void EditReplacement(int itemData);
    void DeleteReplacement();
    void cmdAddRateSet_Click();
    void EditRateSet(int itemData);
    void DeleteRateSet();

private:
    void BuildGeneralPage(QWidget* page);
    void BuildListPage(QWidget* page, oSGrid*& grid, oCustomButton*& add, const char* gridName,
                       const char* addName, const char* menuName, const char* deleteName);
    void LoadSettings();
    // Each general setting: what its control shows, what the preferences hold, and the write of
    // the control into the preferences.
    struct GeneralSetting {
        std::function<QString()> shown;
        std::function<QString()> held;
        std::function<void()> store;
    };
    std::vector<GeneralSetting> GeneralSettings();
    void SetUpGrids();
    // After an item dialog (and whatever it opened in turn) has returned, every list may have
    // changed: both grids are drawn afresh from the preferences.
    void RedrawGrids();
    // A new item dialog for the item (none for a new one), shown modally, then both grids.
    template <class Dialog, class Item> void ShowItemDialog(std::shared_ptr<Item> item);
    // Deletes the item of the grid's selected row once the user agrees.
    void DeleteSelected(oSGrid& grid, const QString& kind, const std::function<bool(int)>& exists,
                        const std::function<void(int)>& remove);

    clsQX3PreferencesDatabase& m_preferences;
    oHeaderBar* m_oHeader = nullptr;
    oFrame* m_bxGeneral = nullptr;
    oContentSwitcher* m_oPreferencesSwitcher = nullptr;
    oCustomButton* m_cmdClose = nullptr;

    oDecimalBox* m_txtDefaultVATRate = nullptr;
    oCheckBox* m_chkAutoBackup = nullptr;
    QLineEdit* m_txtAutoBackupPath = nullptr;
    oCustomButton* m_cmdAutoBackupPathBrowse = nullptr;
    oCheckBox* m_chkAutoDeleteBackups = nullptr;
    oCheckBox* m_chkAutoRefreshPreview = nullptr;
    oCheckBox* m_chkPlaySound = nullptr;
    oCheckBox* m_chkLog = nullptr;

    // What each general setting showed, and what the preferences held, when the window loaded.
    std::vector<QString> m_loadedShown;
    std::vector<QString> m_loadedHeld;

    oSGrid* m_sgReplacements = nullptr;
    oCustomButton* m_cmdAddReplacement = nullptr;
    oSGrid* m_sgRateSets = nullptr;
    oCustomButton* m_cmdAddRateSet = nullptr;
};

// Shows a new preferences dialog at a page, modally; what the text boxes' "Edit
// Replacements..." and the fee earner group dialog's "Edit Rate Sets" call.
void OpenPreferences(int page);

} // namespace qx3
