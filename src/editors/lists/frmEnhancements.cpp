/*
 * Builds the claim's enhancements list window. Spec fills in one grid (its two columns, its names
 * and captions, and the message for an entry still in use) and then the window around it, and the
 * constructor hands the result to ListWindowBase.
 */
#include "frmEnhancements.h"

#include "frmEnhancementEdit.h"

namespace qx3 {
namespace {

ListWindowSpec Spec() {
    ListGridSpec grid;
    grid.gridName = QStringLiteral("sgEnhancements");
    grid.menuName = QStringLiteral("mnuEnhancements");
    grid.frameCaption = QStringLiteral("Enhancements");
    grid.kind = QStringLiteral("Enhancement");
    grid.inUseMessage =
        QStringLiteral("This Enhancement is in use. Please remove all uses of it before deleting");
    grid.columns = {
        {QStringLiteral("Name"), 0, 0, 80, QStringLiteral("Name")},
        {QStringLiteral("Rate"), 2, 1, 20, QStringLiteral("Rate")},
    };
    // Ties the grid to frmEnhancementEdit and to the claim's members that give the whole
    // collection, one entry and deletion.
    BindList<frmEnhancementEdit>(grid, &clsQX3Form::EnhancementsCollection,
                                 &clsQX3Form::Enhancement, &clsQX3Form::DeleteEnhancement);

    ListWindowSpec spec;
    spec.name = QStringLiteral("frmEnhancements");
    spec.title = QStringLiteral("Enhancements");
    spec.headerCaption = QStringLiteral("Enhancements");
    spec.subCaption = QStringLiteral("Enhancements for the form");
    spec.iconGroup = 7;
    spec.widthTwips = 6135;
    spec.heightTwips = 6255;
    spec.grids.push_back(std::move(grid));
    return spec;
}

} // namespace

// A fresh spec is built for each window that is constructed.
frmEnhancements::frmEnhancements() : ListWindowBase(Spec()) {}

} // namespace qx3
