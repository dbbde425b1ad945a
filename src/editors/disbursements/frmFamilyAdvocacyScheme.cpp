/*
 * Describes the Family Advocacy Scheme item dialog and list window as specs. ItemSpec gives each
 * item field a getter and setter pair and places it by row and column, or across a whole row. Spec
 * builds a single grid whose rows sort on a hidden date-serial column. After any list change, and
 * on every way out of the chain, the claim's FAS collections are rebuilt with
 * CreateFASCollections. New items come from the claim's AddFASItem.
 */
#include "frmFamilyAdvocacyScheme.h"

namespace qx3 {
namespace {

ItemDialogSpec<clsQX3FASItem> ItemSpec() {
    using T = clsQX3FASItem;
    using F = ItemField<T>;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmFASItemEdit"),
                   QStringLiteral("Family Advocacy Scheme Item"),
                   QStringLiteral("FAS Item"),
                   QStringLiteral("Change a family advocacy scheme item's settings"),
                   11,
                   QStringLiteral("Family Advocacy Scheme Item"),
                   QStringLiteral("Family Advocacy Scheme Item"),
                   7320,
                   7110};
    // Two columns of fields, in the rows the dialog shows them.
    spec.fields = {
        F::Text(QStringLiteral("txtDate"), QStringLiteral("Date:*"), true, &T::dDate, &T::SetdDate,
                ItemFieldKind::Date)
            .At(0, 0),
        F::Text(QStringLiteral("txtLevelOfCourt"), QStringLiteral("Type of Judge:"), false,
                &T::LevelOfCourt, &T::SetLevelOfCourt)
            .Spelled()
            .At(0, 1),
        F::Text(QStringLiteral("txtFDR"), QStringLiteral("Interim / FAM or FDR:"), false, &T::FDR,
                &T::SetFDR)
            .Spelled()
            .At(1, 0),
        // Counts are stored whole: rounded to the nearest, a half to the even one.
        F::Count(QStringLiteral("txtActualTimeSpent"), QStringLiteral("Actual Time Spent (mins):"),
                 &T::ActualTimeSpent, &T::SetActualTimeSpent)
            .At(1, 1),
        F::Count(QStringLiteral("txtHearingUnits"), QStringLiteral("Hearing Units:"),
                 &T::HearingUnits, &T::SetHearingUnits)
            .At(2, 0),
        F::Amount(QStringLiteral("txtRateForUnits"), QStringLiteral("Rate for Units:"),
                  &T::RateForUnits, &T::SetRateForUnits)
            .At(2, 1),
        F::Amount(QStringLiteral("txtBoltOnClaimed"), QStringLiteral("% Bolt-on Claimed:"),
                  &T::BoltOnClaimed, &T::SetBoltOnClaimed)
            .At(3, 0),
        F::Text(QStringLiteral("txtBoltOnDescription"), QStringLiteral("Bolt-on Description:"),
                false, &T::BoltOnDescription, &T::SetBoltOnDescription)
            .Spelled(35)
            .Wide(4),
        F::Amount(QStringLiteral("txtCourtBundlePayment"), QStringLiteral("Court Bundle Payment:"),
                  &T::CourtBundlePayment, &T::SetCourtBundlePayment)
            .At(5, 0),
        F::Amount(QStringLiteral("txtSettlementFee"), QStringLiteral("Settlement Fee:"),
                  &T::SettlementFee, &T::SetSettlementFee)
            .At(5, 1),
        F::Amount(QStringLiteral("txtExceptionalTravel"), QStringLiteral("Exceptional Travel:"),
                  &T::ExceptionalTravel, &T::SetExceptionalTravel)
            .At(6, 0),
        F::Text(QStringLiteral("txtExceptionalTravelDistance"), QStringLiteral("Distance:"), false,
                &T::ExceptionalTravelDistance, &T::SetExceptionalTravelDistance)
            .Spelled()
            .At(6, 1),
        F::Text(QStringLiteral("txtExceptionalTravelReason"), QStringLiteral("Reason:"), false,
                &T::ExceptionalTravelReason, &T::SetExceptionalTravelReason)
            .Spelled(35)
            .Wide(7),
        F::Amount(QStringLiteral("txtVATForFAS"), QStringLiteral("VAT for FAS:"), &T::VATForFAS,
                  &T::SetVATForFAS)
            .At(8, 1),
    };
    // The dialog's add step returns whatever the claim's AddFASItem returns.
    spec.add = [](clsQX3Form& claim) { return claim.AddFASItem(); };
    return spec;
}

ListWindowSpec Spec() {
    ListGridSpec grid;
    grid.gridName = QStringLiteral("sgFamilyAdvocacyScheme");
    grid.menuName = QStringLiteral("mnuFamilyAdvocacyScheme");
    grid.frameCaption = QStringLiteral("Costs under Family Advocacy Scheme");
    grid.kind = QStringLiteral("Family Advocacy Scheme Item");
    const auto centred = [](const char* caption, const char* property) {
        // Ten visible columns of width 10 each add up to 100, as the widths do in the
        // disbursements grids.
        return ListColumn{QString::fromLatin1(caption), 2, 1, 10, QString::fromLatin1(property)};
    };
    // Its width is 0, and it names the DDateSerial property, not DDate.
    ListColumn serial{QStringLiteral("DateSerial"), 2, 1, 0, QStringLiteral("DDateSerial")};
    // Hidden, and the rows' first sort key: date order, then the stored order within a date.
    serial.sortBy = true;
    serial.visible = false;
    serial.sortType = 100;
    grid.columns = {centred("Date", "DDate"),
                    serial,
                    centred("ToJ", "LevelOfCourt"),
                    centred("FDR", "FDR"),
                    centred("Tm", "ActualTimeSpent"),
                    centred("Unts", "HearingUnits"),
                    centred("Rate", "RateForUnits"),
                    centred("Bolt", "BoltOnClaimed"),
                    centred("Bundle", "CourtBundlePayment"),
                    centred("S Fee", "SettlementFee"),
                    centred("E Trv", "ExceptionalTravel")};
    BindList<frmFASItemEdit>(grid, &clsQX3Form::FASItemsCollection, &clsQX3Form::FASItem,
                             &clsQX3Form::DeleteFASItem);
    // The change kind is ignored, so edits, adds, deletes and moves all rebuild the collections.
    grid.refresh = [](clsQX3Form& claim, ListChange) { claim.CreateFASCollections(); };

    ListWindowSpec spec;
    spec.name = QStringLiteral("frmFamilyAdvocacyScheme");
    spec.title = QStringLiteral("Family Advocacy Scheme");
    spec.headerCaption = QStringLiteral("Costs under Family Advocacy Scheme");
    spec.subCaption = QStringLiteral("Edit the advocacy costs for your form");
    spec.iconGroup = 11;
    // Same width as the disbursements window, but 600 twips shorter: 8100 against 8700.
    spec.widthTwips = 10920;
    spec.heightTwips = 8100;
    spec.grids.push_back(std::move(grid));
    return spec;
}

ChainSpec Chain() {
    ChainSpec chain;
    // This chain has a key and a store but no jumps.
    chain.key = QStringLiteral("Family Advocacy Scheme");
    // Nothing of the window's own to store; the scheme's collections are made current on every
    // way out, so nothing that reads them can meet a stale one.
    chain.store = [](clsQX3Form& claim) { claim.CreateFASCollections(); };
    return chain;
}

} // namespace

// Both constructors only pass the specs built above to their bases.
frmFASItemEdit::frmFASItemEdit() : ItemDialogOf<clsQX3FASItem>(ItemSpec()) {}

frmFamilyAdvocacyScheme::frmFamilyAdvocacyScheme() : ChainedListWindow(Spec(), Chain()) {}

} // namespace qx3
