/*
 * Describes the enhancement dialog to the base dialog: its layout captions and sizes, a required
 * name and a rate amount bound to the enhancement's getters and setters, and how a new enhancement
 * is added through the claim's AddEnhancement.
 */
#include "frmEnhancementEdit.h"

#include "clsQX3Form.h"

namespace qx3 {
namespace {

ItemDialogSpec<clsQX3Enhancement> Spec() {
    using T = clsQX3Enhancement;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmEnhancementEdit"),
                   QStringLiteral("Enhancement"),
                   QStringLiteral("Enhancement"),
                   QStringLiteral("Change enhancement settings"),
                   7,
                   QStringLiteral("Enhancement"),
                   QStringLiteral("Enhancement"),
                   5790,
                   3255};
    // The rate's label carries the asterisk, but only the name is required.
    spec.fields = {
        ItemField<T>::Text(QStringLiteral("txtName"), QStringLiteral("Name:*"), true, &T::Name,
                           &T::SetName),
        ItemField<T>::Amount(QStringLiteral("txtRate"), QStringLiteral("Rate:*"), &T::Rate,
                             &T::SetRate),
    };
    // The base uses this to create an enhancement in the claim when the dialog adds rather than
    // edits.
    spec.add = [](clsQX3Form& claim) { return claim.AddEnhancement(); };
    return spec;
}

} // namespace

frmEnhancementEdit::frmEnhancementEdit() : ItemDialogOf<clsQX3Enhancement>(Spec()) {}

} // namespace qx3
