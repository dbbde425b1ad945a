#include "oFeeEarnerGroupCombo.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "oCheckBox.h"

namespace qx3 {
namespace {

// The groups by reference, after "None" (item data 0, which no group has) when it is asked for.
PickerList GroupList(std::shared_ptr<bool> showNone) {
    PickerList list =
        BindPicker(&clsQX3Form::FeeEarnerGroupsCollection, &clsQX3Form::FeeEarnerGroup,
                   &clsQX3Form::FeeEarnerGroupByUniqueID, &clsQX3FeeEarnerGroup::Reference);
    list.entries = [groups = std::move(list.entries),
                    showNone = std::move(showNone)](const clsQX3Form& claim) {
        auto entries = groups(claim);
        if (*showNone)
            entries.insert(entries.begin(), {QStringLiteral("None"), 0});
        return entries;
    };
    return list;
}

} // namespace

oFeeEarnerGroupCombo::oFeeEarnerGroupCombo(QWidget* parent, bool showNoneOption, bool enabled)
    : oFeeEarnerGroupCombo(parent, std::make_shared<bool>(showNoneOption), enabled) {}

oFeeEarnerGroupCombo::oFeeEarnerGroupCombo(QWidget* parent, std::shared_ptr<bool> showNone,
                                           bool enabled)
    : PickerBase(GroupList(showNone), QStringLiteral("chkEnabled"),
                 QStringLiteral("cmbFeeEarnerGroup"), parent),
      m_showNone(std::move(showNone)) {
    setObjectName(QStringLiteral("oFeeEarnerGroupCombo"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    TickBox()->hide();
    row->addWidget(List());
    // The control is as high as its list box.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(List(), &QComboBox::currentIndexChanged, this, [this](int) { emit Change(); });
    SetIncluded(enabled);
    Refill();
}

void oFeeEarnerGroupCombo::Refill() {
    // The first entry, not the one selected before: the list is filled once, when the host opens.
    List()->clear();
    FillList();
    if (Enabled())
        SelectFirstWhenNone();
    emit Change();
}

bool oFeeEarnerGroupCombo::Enabled() const {
    return Included();
}

void oFeeEarnerGroupCombo::SetEnabled(bool bVal) {
    // Setting the same state again still selects the first entry, or clears the selection.
    if (Included() == bVal)
        TickChanged(bVal);
    else
        SetIncluded(bVal);
}

void oFeeEarnerGroupCombo::TickChanged(bool ticked) {
    PickerBase::TickChanged(ticked);
    if (!PickerHasClaim())
        return;
    if (ticked)
        List()->setCurrentIndex(List()->count() > 0 ? 0 : -1);
    else
        List()->setCurrentIndex(-1);
}

void oFeeEarnerGroupCombo::SetSelectedFeeEarnerGroupUniqueID(const std::string& sVal) {
    if (sVal.empty())
        return;
    // A link to no group (a file made elsewhere) shows no group rather than another one.
    if (PickerHasClaim() && !CurrentClaim().FeeEarnerGroupByUniqueID(sVal))
        List()->setCurrentIndex(-1);
    else
        SelectUniqueID(sVal);
    emit Change();
}

} // namespace qx3
