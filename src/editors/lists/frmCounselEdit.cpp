/*
 * Describes the counsel dialog to the base dialog: its layout captions and sizes, three fields
 * bound to the counsel's getters and setters, and how new counsel is added through the claim's
 * AddCounsel.
 */
#include "frmCounselEdit.h"

#include "clsQX3Form.h"

namespace qx3 {
namespace {

ItemDialogSpec<clsQX3Counsel> Spec() {
    using T = clsQX3Counsel;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmCounselEdit"),
                   QStringLiteral("Counsel"),
                   QStringLiteral("Counsel"),
                   QStringLiteral("Change settings for a barrister"),
                   5,
                   QStringLiteral("Counsel Setup"),
                   QStringLiteral("Counsel"),
                   5790,
                   3675};
    // Only the name passes true as required; the account number passes false, and the VAT tick
    // takes no required flag.
    spec.fields = {
        ItemField<T>::Text(QStringLiteral("txtName"), QStringLiteral("Name:*"), true, &T::Name,
                           &T::SetName),
        ItemField<T>::Text(QStringLiteral("txtAccountNumber"), QStringLiteral("Account Number:"),
                           false, &T::AccountNumber, &T::SetAccountNumber),
        ItemField<T>::Flag(QStringLiteral("chkVAT"), QStringLiteral("VAT:"), &T::VAT, &T::SetVAT),
    };
    spec.add = [](clsQX3Form& claim) { return claim.AddCounsel(); };
    return spec;
}

} // namespace

frmCounselEdit::frmCounselEdit() : ItemDialogOf<clsQX3Counsel>(Spec()) {}

} // namespace qx3
