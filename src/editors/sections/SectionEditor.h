#pragma once
// The window every section editor is: a header, one frame of fields built from the editor's
// table, the Previous/Next switcher, Cancel and Save, and File > Save. The controls are the only
// working copy: Initialise copies the record in, SaveSection copies it out, and nothing else
// writes to the claim. Previous and Next store the fields and close the window, leaving the key
// of the window to open next for the dispatcher's loop, so a walk never nests modal windows.
#include <QString>

#include <cstdint>
#include <vector>

#include "QX3Dialog.h"
#include "SectionEditorSpec.h"

class QAction;
class QComboBox;
class QMenuBar;
class QVBoxLayout;
class QLayout;

namespace qx3 {

class oCheckBox;
class oCustomButton;
class oFrame;
class oHeaderBar;
class oLeftRightButton;
enum class NavigationDirection;

class SectionEditor : public QX3Dialog {
    Q_OBJECT
public:
    // Builds the window; its log line is written and its lists are filled before any field is
    // copied in. The spec must outlive the window.
    explicit SectionEditor(const SectionEditorSpec& spec, QWidget* parent = nullptr);

    const SectionEditorSpec& Spec() const { return m_spec; }

    // Copies every field of the record into its control, in the table's order.
    void Initialise();

    // The key that Previous or Next asked for when the window closed; empty after Save, Cancel
    // and the close box.
    QString NextKey() const { return m_nextKey; }

    QWidget* Control(const QString& controlName) const;

private:
    struct BoundControl {
        const SectionField* field = nullptr;
        QWidget* widget = nullptr;
        // The stored index a list was given, kept while the list shows no entry: a position
        // the list does not have is written back as it was unless the user chooses an entry.
        std::int32_t loadedIndex = 0;
    };

    void BuildWindow();
    void BuildFields(QVBoxLayout* frameLayout);
    QWidget* CreateControl(const SectionField& field, QWidget* parent);
    QLayout* BuildRow(const std::vector<const SectionField*>& row, QWidget* parent);
    void AddRows(const std::vector<const SectionField*>& fields, QVBoxLayout* into,
                 QWidget* parent);
    void ConnectExclusiveGroups();
    void SetFocusOrder();
    // Where the drop-down lists start in the main frame, for the frames that line up with them.
    int ListLeft() const;
    void FitWrappedLabels();

    void Load(BoundControl& bound);
    void Store(const BoundControl& bound) const;
    // False, with the focus on it, at the first date or amount box whose text is invalid.
    bool FieldsValid() const;
    void SaveSection();

    void cmdSave_Click();
    void cmdCancel_Click();
    void mnuSave_Click();
    void Leave(NavigationDirection direction);

    const SectionEditorSpec& m_spec;
    std::vector<BoundControl> m_controls;
    QString m_nextKey;

    QMenuBar* m_menuBar = nullptr;
    QAction* m_mnuSave = nullptr;
    oHeaderBar* m_header = nullptr;
    oFrame* m_bxGeneral = nullptr;
    oLeftRightButton* m_oFormSwitcher = nullptr;
    oCustomButton* m_cmdCancel = nullptr;
    oCustomButton* m_cmdSave = nullptr;
};

// Opens the editor as the main window's dispatch does: a new window, initialised, shown
// modally; returns the key of the window to open next (empty when the chain ends).
QString OpenSectionEditor(const SectionEditorSpec& spec);

} // namespace qx3
