/*
 * Builds the Counsel list window: one grid of the claim's counsel with name, account number and
 * VAT columns, edited in frmCounselEdit. A message is shown instead of deleting counsel that is in
 * use.
 */
#include "frmCounsel.h"

#include "frmCounselEdit.h"

namespace qx3 {
namespace {

ListWindowSpec Spec() {
    ListGridSpec grid;
    grid.gridName = QStringLiteral("sgCounsel");
    grid.menuName = QStringLiteral("mnuCounsel");
    grid.frameCaption = QStringLiteral("Counsel");
    grid.kind = QStringLiteral("Counsel");
    grid.inUseMessage =
        QStringLiteral("This Counsel is in use. Please remove all uses of it before deleting");
    grid.columns = {
        {QStringLiteral("Name"), 0, 0, 40, QStringLiteral("Name")},
        {QStringLiteral("Account Number"), 0, 0, 40, QStringLiteral("AccountNumber")},
        {QStringLiteral("VAT"), 2, 1, 20, QStringLiteral("VAT")},
    };
    // Ties the grid to the claim's counsel collection, its item lookup and its delete call, with
    // frmCounselEdit as the editor dialog type.
    BindList<frmCounselEdit>(grid, &clsQX3Form::CounselCollection, &clsQX3Form::Counsel,
                             &clsQX3Form::DeleteCounsel);

    ListWindowSpec spec;
    spec.name = QStringLiteral("frmCounsel");
    spec.title = QStringLiteral("Counsel");
    spec.headerCaption = QStringLiteral("Counsel");
    spec.subCaption = QStringLiteral("Create and edit barristers for your form");
    spec.iconGroup = 5;
    spec.widthTwips = 7215;
    spec.heightTwips = 6255;
    spec.grids.push_back(std::move(grid));
    return spec;
}

} // namespace

frmCounsel::frmCounsel() : ListWindowBase(Spec()) {}

} // namespace qx3
