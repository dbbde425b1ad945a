/*
 * Defines the fee earner dialog as a spec: a required reference text field and a custom group
 * picker. The picker's load and store lambdas copy the group unique id between the item and an
 * oFeeEarnerGroupCombo. New fee earners come from the claim's AddFeeEarner.
 */
#include "frmFeeEarnerEdit.h"

#include <QComboBox>

#include "clsQX3Form.h"
#include "oFeeEarnerGroupCombo.h"

namespace qx3 {
namespace {

ItemDialogSpec<clsQX3FeeEarner> Spec() {
    using T = clsQX3FeeEarner;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmFeeEarnerEdit"),
                   QStringLiteral("Fee Earner"),
                   QStringLiteral("Fee Earner"),
                   QStringLiteral("Change settings for a fee earner"),
                   9,
                   QStringLiteral("Fee Earner Setup"),
                   QStringLiteral("Fee Earner"),
                   5790,
                   3255};
    // A custom field is built from a descriptor plus load and store lambdas. The static_casts rely
    // on make having created an oFeeEarnerGroupCombo for this field.
    ItemField<T> group{
        {.name = QStringLiteral("cmbGroup"),
         .label = QStringLiteral("Group:"),
         .kind = ItemFieldKind::Custom,
         .make = [](QWidget* parent) -> QWidget* { return new oFeeEarnerGroupCombo(parent); }},
        [](const T& item, QWidget* w) {
            static_cast<oFeeEarnerGroupCombo*>(w)->SetSelectedFeeEarnerGroupUniqueID(
                item.GroupUniqueID());
        },
        [](T& item, QWidget* w) {
            const auto* picker = static_cast<oFeeEarnerGroupCombo*>(w);
            // A link that named no group, and was not replaced by a choice, stays as it was.
            if (picker->Enabled() && picker->List()->currentIndex() < 0)
                return;
            // An enabled picker with index -1 returned early above; a disabled picker reaches this
            // line even with no row selected.
            item.SetGroupUniqueID(picker->SelectedFeeEarnerGroupUniqueID());
        }};
    spec.fields = {
        ItemField<T>::Text(QStringLiteral("txtReference"), QStringLiteral("Reference:*"), true,
                           &T::Reference, &T::SetReference),
        std::move(group),
    };
    spec.add = [](clsQX3Form& claim) { return claim.AddFeeEarner(); };
    return spec;
}

} // namespace

frmFeeEarnerEdit::frmFeeEarnerEdit() : ItemDialogOf<clsQX3FeeEarner>(Spec()) {}

oFeeEarnerGroupCombo* frmFeeEarnerEdit::cmbGroup() const {
    // Returns nullptr if the field widget is not an oFeeEarnerGroupCombo.
    return qobject_cast<oFeeEarnerGroupCombo*>(Field(QStringLiteral("cmbGroup")));
}

} // namespace qx3
