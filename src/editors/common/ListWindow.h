#pragma once
// The window that lists one or more claim lists in grids, described by data: per grid its
// columns, its Add button, its item dialog, its kind word, whether other items refer to its
// items by unique id (and the message that refuses their delete), the claim's delete, and what
// the claim rebuilds after a change. Add, Edit (double click or Enter) and Delete (the popup
// menu's "Delete" or the Delete key) act only on a row that is selected and stands for an item.
#include <QString>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClaimSession.h"
#include "GridItem.h"
#include "QX3Dialog.h"
#include "clsQX3Form.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace qx3 {

class oCustomButton;
class oSGrid;

// One AddColumn of a grid.
struct ListColumn {
    QString caption;
    std::int32_t columnAlignment = 0; // header: 0 left, 1 right, 2 centred
    std::int32_t cellAlignment = 0;   // cells: 0 left, 1 centred, 2 right
    std::int32_t width = 0;           // per cent of the grid's width
    QString property;
    bool sortBy = false;
    bool visible = true;
    std::int32_t sortType = 0; // how a sort-by column compares, e.g. 100 numeric
};

// Moved: the user moved a row with the grid's up-down arrows, which renumbered the order ids.
enum class ListChange { Added, Edited, Deleted, Moved };

struct ListGridSpec {
    QString gridName;     // "sgCounsel"
    QString menuName;     // "mnuCounsel"
    QString frameCaption; // "Counsel"
    QString addName = QStringLiteral("cmdAdd");
    QString kind;         // the delete question's kind word, "Counsel"
    QString inUseMessage; // empty for lists whose items nothing refers to by id
    std::vector<ListColumn> columns;

    // The list in the claim (see BindList).
    std::function<std::shared_ptr<IGridCollection>(clsQX3Form&)> collection;
    std::function<bool(clsQX3Form&, std::int32_t index)> exists;
    std::function<std::string(clsQX3Form&, std::int32_t index)> uniqueIdAt;
    std::function<void(clsQX3Form&, std::int32_t index)> deleteAt;
    // Opens the item dialog modally over the item at that index; 0 opens it for a new item.
    std::function<void(std::int32_t index)> openDialog;
    // What the claim rebuilds after a change of this list; nothing when empty.
    std::function<void(clsQX3Form&, ListChange)> refresh;
    // Whether Add is offered; always when empty.
    std::function<bool(clsQX3Form&)> addEnabled;
};

class ListWindowBase;

struct ListWindowSpec {
    QString name;          // "frmCounsel"
    QString title;         // "Counsel"
    QString headerCaption; // "Counsel"
    QString subCaption;
    int iconGroup = 0;
    int widthTwips = 6135;
    int heightTwips = 6255;
    std::vector<ListGridSpec> grids;
    // Runs before Close unloads the window (windows that also hold section answers).
    std::function<void(clsQX3Form&)> beforeClose;
    // Windows of another shape place the grids' frames (each holding its grid and Add button)
    // and controls of their own in the window's body themselves, before the grids are drawn;
    // without it the frames stand one under the other.
    std::function<void(ListWindowBase& window, QVBoxLayout& body,
                       const std::vector<QWidget*>& gridFrames)>
        arrange;
    // Controls of the window's own in the bottom row, left of Close.
    std::function<void(ListWindowBase& window, QHBoxLayout& row)> bottomRow;
};

// Binds a grid to one list of the claim through the claim's own members, and to its item
// dialog (a class with Initialise(item) that ShowModal can show).
template <class Dialog, class T>
void BindList(ListGridSpec& grid, CollectionPtr<T> (clsQX3Form::*collection)() const,
              ItemPtr<T> (clsQX3Form::*item)(std::int32_t) const,
              void (clsQX3Form::*remove)(std::int32_t)) {
    grid.collection = [collection](clsQX3Form& claim) {
        return GridCollection<T>((claim.*collection)());
    };
    grid.exists = [item](clsQX3Form& claim, std::int32_t index) {
        return (claim.*item)(index) != nullptr;
    };
    if constexpr (std::derived_from<T, clsQX3ReferencedItem>) {
        grid.uniqueIdAt = [item](clsQX3Form& claim, std::int32_t index) {
            const auto found = (claim.*item)(index);
            return found ? found->UniqueID() : std::string();
        };
    }
    grid.deleteAt = [remove](clsQX3Form& claim, std::int32_t index) { (claim.*remove)(index); };
    grid.openDialog = [item](std::int32_t index) {
        Dialog dialog;
        dialog.Initialise(index > 0 ? (CurrentClaim().*item)(index) : nullptr);
        ShowModal(dialog);
    };
}

class ListWindowBase : public QX3Dialog {
    Q_OBJECT
public:
    explicit ListWindowBase(ListWindowSpec spec);
    ~ListWindowBase() override;

    std::size_t GridCount() const { return m_grids.size(); }
    oSGrid* Grid(std::size_t g = 0) const { return m_grids[g].grid; }
    oCustomButton* AddButton(std::size_t g = 0) const { return m_grids[g].add; }
    QMenu* PopupMenu(std::size_t g = 0) const { return m_grids[g].menu; }
    QAction* DeleteAction(std::size_t g = 0) const { return m_grids[g].deleteAction; }
    oCustomButton* cmdClose() const { return m_cmdClose; }

    // The operations, as the buttons, the grid's events and the menu run them.
    void Add(std::size_t g = 0);
    void Edit(std::size_t g, std::int32_t itemData);
    void Delete(std::size_t g = 0);
    virtual void Close();

private:
    struct GridParts {
        oSGrid* grid = nullptr;
        oCustomButton* add = nullptr;
        QMenu* menu = nullptr;
        QAction* deleteAction = nullptr;
    };

    void Load();
    // Refills the grid from the claim's list as it is now, then the list's rebuilds.
    void AfterChange(std::size_t g, ListChange change);
    void UpdateAddButtons();
    // After the grid's arrows have moved a row: the list's rebuilds.
    void AfterMove(std::size_t g);

    ListWindowSpec m_spec;
    std::vector<GridParts> m_grids;
    oCustomButton* m_cmdClose = nullptr;
};

} // namespace qx3
