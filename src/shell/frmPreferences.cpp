/*
 * Builds the preferences window as a three-page switcher and moves settings between its controls
 * and the program's preferences database. The constructor lays out three pages, wires them, loads
 * the general settings and fills the grids. The General page holds a VAT box, a backup path and
 * ticks; each list page holds an Add button, a grid and a popup menu with one Delete action.
 * LoadSettings reads the general settings into the controls and takes a snapshot through
 * GeneralSettings; only cmdClose_Click writes them back, after comparing them with that snapshot.
 * Replacements and rate sets change the database at once through their item dialogs or
 * DeleteSelected, which then call RedrawGrids.
 */
#include "frmPreferences.h"

#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>

#include "Confirmations.h"
#include "DialogLook.h"
#include "FocusOrder.h"
#include "FolderBrowsing.h"
#include "MessageBox.h"
#include "Preferences.h"
#include "Regional.h"
#include "TextBoxFrame.h"
#include "Units.h"
#include "clsQX3PreferencesDatabase.h"
#include "frmPreferencesRateSetEdit.h"
#include "frmReplacementEdit.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"
#include "oFrame.h"
#include "oHeaderBar.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

// Layout sizes in twips, which PlaceInTwips and TwipsToPixels turn into pixels; kFrameTop and
// kFrameHeight also set where Close sits below the main frame.
constexpr int kWidth = 8640;
constexpr int kHeight = 7080;
constexpr int kFrameTop = 1320;
constexpr int kFrameHeight = 4980;
constexpr int kButtonWidth = 1215;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1920;
constexpr int kControlLeft = 2160;
constexpr int kRowHeight = 285;

// Makes a named tick box at a position given in twips; the parent widget owns it and the caller
// keeps the returned pointer.
oCheckBox* PlaceTick(QWidget* parent, const char* name, int left, int top) {
    auto* box = new oCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->move(TwipsToPixels(left), TwipsToPixels(top) + 1);
    return box;
}

} // namespace

// m_preferences binds to the object Preferences() points at, so that pointer must not be null;
// OpenPreferences returns before building the window when it is.
frmPreferences::frmPreferences(QWidget* parent)
    : QX3Dialog(QStringLiteral("frmPreferences"), parent), m_preferences(*Preferences()) {
    ApplyDialogLook(*this, QStringLiteral("Preferences"), kWidth, kHeight);
    m_oHeader = PlaceHeaderBar(*this, kWidth, QStringLiteral("Preferences"),
                               QStringLiteral("Default settings"), 14);
    m_bxGeneral = PlaceMainFrame(*this, kWidth, QStringLiteral("Preferences"), kFrameHeight);
    m_oPreferencesSwitcher = new oContentSwitcher(m_bxGeneral);
    m_oPreferencesSwitcher->setObjectName(QStringLiteral("oPreferencesSwitcher"));
    PlaceInTwips(m_oPreferencesSwitcher, 120, 360, kWidth - 480, kFrameHeight - 480);

    // Each page's content is as tall as an open page shows whole, and the grids end inside it,
    // so that the last row of a list scrolls wholly into view.
    constexpr int kPages = 3;
    // The height is derived from the switcher's own height, so the switcher must be placed before
    // any page is made.
    const int contentHeight =
        oContentSwitcher::OpenContentHeight(m_oPreferencesSwitcher->height(), kPages);
    // Each page starts with no parent until AddContent receives it; its fixed height must be set
    // here because BuildListPage sizes the grid from page->height().
    const auto content = [contentHeight](const char* name) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        page->setFixedHeight(contentHeight);
        return page;
    };
    QWidget* pctGeneral = content("pctGeneral");
    QWidget* pctReplacements = content("pctReplacements");
    QWidget* pctRateSets = content("pctRateSets");
    // The page builders set the control members, so every connect below must come after them.
    BuildGeneralPage(pctGeneral);
    // The grid and the Add button are written through reference parameters into the members for
    // that list.
    BuildListPage(pctReplacements, m_sgReplacements, m_cmdAddReplacement, "sgReplacements",
                  "cmdAddReplacement", "mnuReplacements", "mnuDeleteReplacement");
    BuildListPage(pctRateSets, m_sgRateSets, m_cmdAddRateSet, "sgRateSets", "cmdAddRateSet",
                  "mnuRateSets", "mnuDeleteRateSet");

    m_cmdClose = PlaceButton(this, "cmdClose", QStringLiteral("Close"), kWidth - 120 - kButtonWidth,
                             kFrameTop + kFrameHeight + 105);
    connect(m_cmdClose, &oCustomButton::Click, this, &frmPreferences::cmdClose_Click);

    // The tick's Click argument goes straight to setEnabled, so Browse follows the tick as the
    // user changes it; LoadSettings sets the starting state.
    connect(m_chkAutoBackup, &oCheckBox::Click, m_cmdAutoBackupPathBrowse, &QWidget::setEnabled);
    connect(m_cmdAutoBackupPathBrowse, &oCustomButton::Click, this, [this] {
        const QString folder =
            BrowseForFolder(QStringLiteral("Please select a folder to backup to..."), this);
        // An empty result, as from a cancelled folder dialog, leaves the path as it was.
        if (!folder.isEmpty())
            m_txtAutoBackupPath->setText(folder);
    });
    connect(m_cmdAddReplacement, &oCustomButton::Click, this,
            &frmPreferences::cmdAddReplacement_Click);
    // Only the double-clicked row's item data is used; the two leading arguments are ignored.
    connect(m_sgReplacements, &oSGrid::DoubleClick, this,
            [this](int, int, int itemData) { EditReplacement(itemData); });
    connect(m_sgReplacements, &oSGrid::DeletePressed, this, &frmPreferences::DeleteReplacement);
    // The Delete action is found by the object name BuildListPage gave it; its menu's parent is
    // this window, which is why findChild reaches it. The menu item and the Delete key run the
    // same handler.
    connect(findChild<QAction*>(QStringLiteral("mnuDeleteReplacement")), &QAction::triggered,
            this, &frmPreferences::DeleteReplacement);
    connect(m_cmdAddRateSet, &oCustomButton::Click, this, &frmPreferences::cmdAddRateSet_Click);
    connect(m_sgRateSets, &oSGrid::DoubleClick, this,
            [this](int, int, int itemData) { EditRateSet(itemData); });
    connect(m_sgRateSets, &oSGrid::DeletePressed, this, &frmPreferences::DeleteRateSet);
    connect(findChild<QAction*>(QStringLiteral("mnuDeleteRateSet")), &QAction::triggered, this,
            &frmPreferences::DeleteRateSet);

    // The pages are added in the order of the Page enum: General, Replacements, Rate Sets.
    m_oPreferencesSwitcher->AddContent(pctGeneral, QStringLiteral("General Settings"));
    m_oPreferencesSwitcher->AddContent(pctReplacements, QStringLiteral("Replacements"));
    m_oPreferencesSwitcher->AddContent(pctRateSets, QStringLiteral("Rate Sets"));
    // The pages' controls in order, then Close; Tab passes by the pages that are closed.
    SetFocusOrder({m_txtDefaultVATRate, m_chkAutoBackup, m_txtAutoBackupPath,
                   m_cmdAutoBackupPathBrowse, m_chkAutoDeleteBackups, m_chkAutoRefreshPreview,
                   m_chkPlaySound, m_chkLog, m_cmdAddReplacement, m_sgReplacements, m_cmdAddRateSet,
                   m_sgRateSets, m_cmdClose});
    // OpenPreferences may switch to another page after construction.
    m_oPreferencesSwitcher->SwitchTo(pgGeneral);

    // LoadSettings must follow the build, as it fills the controls and records the snapshot that
    // cmdClose_Click compares against; SetUpGrids then draws both lists from the database.
    LoadSettings();
    SetUpGrids();
}

// Lays out five rows 360 twips apart, each a label at kLabelLeft with its control at kControlLeft;
// the last row holds three label and tick pairs.
void frmPreferences::BuildGeneralPage(QWidget* page) {
    const auto label = [page](const char* name, const char* text, int left, int top, int width) {
        PlaceLabel(page, name, QString::fromLatin1(text), left, top, width, kRowHeight, true);
    };
    label("lblDefaultVATRate", "Default VAT Rate:*", kLabelLeft, 240, kLabelWidth);
    m_txtDefaultVATRate = new oDecimalBox(page);
    m_txtDefaultVATRate->setObjectName(QStringLiteral("txtDefaultVATRate"));
    PlaceInTwips(m_txtDefaultVATRate, kControlLeft, 240, 1215, kRowHeight);

    label("lblAutoBackup", "Auto Backup:", kLabelLeft, 600, kLabelWidth);
    m_chkAutoBackup = PlaceTick(page, "chkAutoBackup", kControlLeft, 600);

    label("lblAutoBackupPath", "Auto Backup Path:", kLabelLeft, 960, kLabelWidth);
    m_txtAutoBackupPath = new FramedLineEdit(QString(), page);
    m_txtAutoBackupPath->setObjectName(QStringLiteral("txtAutoBackupPath"));
    PlaceInTwips(m_txtAutoBackupPath, kControlLeft, 960, 4320, kRowHeight);
    // Browse sits to the right of the 4320-twip path box, which ends at 6480.
    m_cmdAutoBackupPathBrowse = PlaceButton(page, "cmdAutoBackupPathBrowse",
                                            QStringLiteral("Browse..."), 6600, 915, 1215);

    label("lblAutoDeleteBackups", "Auto-delete Backups:", kLabelLeft, 1320, kLabelWidth);
    m_chkAutoDeleteBackups = PlaceTick(page, "chkAutoDeleteBackups", kControlLeft, 1320);

    label("lblAutoRefreshPreview", "Auto-refresh Preview:", kLabelLeft, 1680, kLabelWidth);
    m_chkAutoRefreshPreview = PlaceTick(page, "chkAutoRefreshPreview", kControlLeft, 1680);
    label("lblPlaySound", "Play Sound:", 2640, 1680, 1560);
    m_chkPlaySound = PlaceTick(page, "chkPlaySound", 4320, 1680);
    label("lblLog", "Log Mode:", 4800, 1680, 1320);
    m_chkLog = PlaceTick(page, "chkLog", 6240, 1680);
}

// Builds one list page: Add at the top left, the grid below it filling the rest of the page, and a
// popup menu with a single Delete action.
void frmPreferences::BuildListPage(QWidget* page, oSGrid*& grid, oCustomButton*& add,
                                   const char* gridName, const char* addName,
                                   const char* menuName, const char* deleteName) {
    add = PlaceButton(page, addName, QStringLiteral("Add"), 120, 120);
    grid = new oSGrid(page);
    grid->setObjectName(QString::fromLatin1(gridName));
    // Down to the page's foot, with the same margin as above the Add button.
    const int top = TwipsToPixels(600);
    // The grid is kWidth − 840 = 7800 twips wide and starts 600 twips down; its height is what the
    // fixed page height leaves after a 120-twip foot margin.
    grid->setGeometry(TwipsToPixels(120), top, TwipsToPixels(kWidth - 840),
                      page->height() - top - TwipsToPixels(120));
    // The popup menu: a window menu that the grid finds by name and shows after a right click.
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(menuName));
    QAction* remove = menu->addAction(QStringLiteral("Delete"));
    remove->setObjectName(QString::fromLatin1(deleteName));
    // Only the menu's name is handed to the grid; the constructor connects the Delete action by
    // its own name separately.
    grid->SetPopupMenuName(menu->objectName());
}

// Fills each general control from the database, then records the snapshot; the records come from
// GeneralSettings, so their order matches the vector cmdClose_Click rebuilds.
void frmPreferences::LoadSettings() {
    m_txtDefaultVATRate->SetText(QString::fromStdString(m_preferences.DefaultVATRate()));
    m_chkAutoBackup->SetChecked(m_preferences.AutoBackup());
    // Browse starts enabled only when auto backup is on, the same state the tick's Click
    // connection keeps afterwards.
    m_cmdAutoBackupPathBrowse->setEnabled(m_preferences.AutoBackup());
    m_txtAutoBackupPath->setText(QString::fromStdString(m_preferences.AutoBackupPath()));
    m_chkAutoDeleteBackups->SetChecked(m_preferences.AutoDeleteBackups());
    m_chkAutoRefreshPreview->SetChecked(m_preferences.AutoRefreshPreview());
    m_chkPlaySound->SetChecked(m_preferences.PlaySound());
    m_chkLog->SetChecked(m_preferences.Log());
    // Cleared first so a repeated load leaves exactly one entry per setting.
    m_loadedShown.clear();
    m_loadedHeld.clear();
    for (const GeneralSetting& setting : GeneralSettings()) {
        m_loadedShown.push_back(setting.shown());
        m_loadedHeld.push_back(setting.held());
    }
}

// Builds seven entries, one per general control, in a fixed order that LoadSettings and
// cmdClose_Click both index by position. Each function reads the control or the database when it
// is called, not when it is built, so a vector made at Close sees the present values.
std::vector<frmPreferences::GeneralSetting> frmPreferences::GeneralSettings() {
    clsQX3PreferencesDatabase& p = m_preferences;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // Booleans are turned into the text True or False, so ticks and their stored flags compare as
    // strings like the text settings do.
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    // tick gives back a function rather than a value, so each call reads the box's current state.
    const auto tick = [flag](const oCheckBox* box) {
        return [flag, box] { return flag(box->Checked()); };
    };
    return {
        {[this] { return m_txtDefaultVATRate->Text(); },
         [text, &p] { return text(p.DefaultVATRate()); },
         [this, &p] { p.SetDefaultVATRate(m_txtDefaultVATRate->Text().toStdString()); }},
        {tick(m_chkAutoBackup), [flag, &p] { return flag(p.AutoBackup()); },
         [this, &p] { p.SetAutoBackup(m_chkAutoBackup->Checked()); }},
        {[this] { return m_txtAutoBackupPath->text(); },
         [text, &p] { return text(p.AutoBackupPath()); },
         [this, &p] { p.SetAutoBackupPath(m_txtAutoBackupPath->text().toStdString()); }},
        {tick(m_chkAutoDeleteBackups), [flag, &p] { return flag(p.AutoDeleteBackups()); },
         [this, &p] { p.SetAutoDeleteBackups(m_chkAutoDeleteBackups->Checked()); }},
        {tick(m_chkAutoRefreshPreview), [flag, &p] { return flag(p.AutoRefreshPreview()); },
         [this, &p] { p.SetAutoRefreshPreview(m_chkAutoRefreshPreview->Checked()); }},
        {tick(m_chkPlaySound), [flag, &p] { return flag(p.PlaySound()); },
         [this, &p] { p.SetPlaySound(m_chkPlaySound->Checked()); }},
        {tick(m_chkLog), [flag, &p] { return flag(p.Log()); },
         [this, &p] { p.SetLog(m_chkLog->Checked()); }},
    };
}

// Adds the columns once and draws both grids; RedrawGrids later only reloads the collections.
void frmPreferences::SetUpGrids() {
    m_sgReplacements->AddColumn(QStringLiteral("Input Text"), 0, 0, 25,
                                QStringLiteral("InputText"), false, false, false, 0, true);
    m_sgReplacements->AddColumn(QStringLiteral("Output Text"), 0, 0, 75,
                                QStringLiteral("OutputText"));
    m_sgReplacements->SetItemCollection(m_preferences.ReplacementsCollection());
    m_sgReplacements->Draw();

    m_sgRateSets->AddColumn(QStringLiteral("Name"), 0, 0, 30, QStringLiteral("Name"), false,
                            false, false, 0, true);
    // Each pair is a column caption and the property name passed for that column; all seven rate
    // columns share the same other arguments.
    const char* rates[][2] = {{"Hourly", "HourlyRate"},         {"Calls", "CallsRate"},
                              {"LI", "LettersInRate"},          {"LO", "LettersOutRate"},
                              {"Adv", "AdvocacyRate"},          {"Csl", "CounselRate"},
                              {"T&W", "TravelAndWaitingRate"}};
    for (const auto& [caption, property] : rates)
        m_sgRateSets->AddColumn(QString::fromLatin1(caption), 2, 1, 10,
                                QString::fromLatin1(property));
    m_sgRateSets->SetItemCollection(m_preferences.RateSetsCollection());
    m_sgRateSets->Draw();
}

void frmPreferences::RedrawGrids() {
    // The collection is set again before each Redraw so that added or deleted items show.
    m_sgReplacements->SetItemCollection(m_preferences.ReplacementsCollection());
    m_sgReplacements->Redraw();
    m_sgRateSets->SetItemCollection(m_preferences.RateSetsCollection());
    m_sgRateSets->Redraw();
}

template <class Dialog, class Item>
void frmPreferences::ShowItemDialog(std::shared_ptr<Item> item) {
    // The dialog has no parent and lives on the stack for the modal show only.
    Dialog dialog;
    dialog.Initialise(std::move(item));
    ShowModal(dialog);
    // Runs after Save and Cancel alike; a Save has already changed the database by this point.
    RedrawGrids();
}

void frmPreferences::DeleteSelected(oSGrid& grid, const QString& kind,
                                    const std::function<bool(int)>& exists,
                                    const std::function<void(int)>& remove) {
    // No row selected, or a stale one: nothing is asked and nothing deleted.
    const int itemData = grid.SelectedItemData();
    // exists is checked before the prompt, so a stale row is never asked about; the item goes only
    // when ConfirmDelete returns true.
    if (!exists(itemData) || !ConfirmDelete(kind, false))
        return;
    remove(itemData);
    RedrawGrids();
}

void frmPreferences::cmdAddReplacement_Click() {
    // An empty pointer lets the dialog create the item itself on Save, so a cancelled add leaves
    // nothing in the database.
    ShowItemDialog<frmReplacementEdit>(std::shared_ptr<clsQX3Replacement>());
}

void frmPreferences::EditReplacement(int itemData) {
    // The row's item data must still name an item: a stale row edits nothing.
    if (auto item = m_preferences.Replacement(itemData))
        ShowItemDialog<frmReplacementEdit>(std::move(item));
}

// Both the menu action and the Delete key land here; the item deleted is the grid's selected row.
void frmPreferences::DeleteReplacement() {
    DeleteSelected(
        *m_sgReplacements, QStringLiteral("Replacement"),
        [this](int itemData) { return m_preferences.Replacement(itemData) != nullptr; },
        [this](int itemData) { m_preferences.DeleteReplacement(itemData); });
}

void frmPreferences::cmdAddRateSet_Click() {
    ShowItemDialog<frmPreferencesRateSetEdit>(std::shared_ptr<clsQX3RateSet>());
}

void frmPreferences::EditRateSet(int itemData) {
    // A null rate set for a stale row's item data opens no dialog.
    if (auto item = m_preferences.RateSet(itemData))
        ShowItemDialog<frmPreferencesRateSetEdit>(std::move(item));
}

void frmPreferences::DeleteRateSet() {
    DeleteSelected(
        *m_sgRateSets, QStringLiteral("Rate Set"),
        [this](int itemData) { return m_preferences.RateSet(itemData) != nullptr; },
        [this](int itemData) { m_preferences.DeleteRateSet(itemData); });
}

void frmPreferences::cmdClose_Click() {
    // A VAT rate that is no number would reach every new claim: the window stays open until
    // the box holds one.
    if (!m_txtDefaultVATRate->CheckBeforeDefault() ||
        !IsNumber(m_txtDefaultVATRate->Text())) {
        // The General page is shown first so that the box about to take focus is in view.
        m_oPreferencesSwitcher->SwitchTo(pgGeneral);
        CustomMessage(QStringLiteral("Please enter a number for the default VAT rate."),
                      QStringLiteral("Default VAT Rate"), mbOK, miNotice);
        m_txtDefaultVATRate->TextBox()->setFocus();
        return;
    }
    // What the user changed here is written. A setting left as it was shown is written too (in
    // its tidy form) only while the preferences still hold what the window loaded: a preferences
    // window opened from within this one may have changed and saved it since, and that stays.
    const std::vector<GeneralSetting> settings = GeneralSettings();
    // Entries match by index, as both vectors come from GeneralSettings. Suppose the VAT box
    // loaded showing 17.5 while the database held 17.5. If a nested window then saved 20 and the
    // box still shows 17.5, shown matches and held differs, so nothing is stored and 20 stays. Had
    // the user typed 15, shown differs and 15 is stored.
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].shown() != m_loadedShown[i] || settings[i].held() == m_loadedHeld[i])
            settings[i].store();
    }
    // The database is saved after all stores are done, and only then does the window close.
    SavePreferences();
    accept();
}

void OpenPreferences(int page) {
    // Without preferences no window is made, since the constructor dereferences them.
    if (!Preferences())
        return;
    frmPreferences preferences;
    // The page chosen here replaces the General page the constructor switched to.
    preferences.PreferencesSwitcher()->SwitchTo(page);
    ShowModal(preferences);
}

} // namespace qx3
