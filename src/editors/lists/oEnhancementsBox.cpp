/*
 * A PickerBase with a single row: label, tick box and a stretching list of the claim's
 * enhancements. The list is bound through BindPicker to the claim's enhancement members and filled
 * once at construction. A change of tick is passed to the base first.
 */
#include "oEnhancementsBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Units.h"
#include "oCheckBox.h"

namespace qx3 {
namespace {

constexpr int kWidthTwips = 4335;
constexpr int kHeightTwips = 390;

} // namespace

// The object names given here are those of the base's tick box and list.
oEnhancementsBox::oEnhancementsBox(QWidget* parent)
    : PickerBase(BindPicker(&clsQX3Form::EnhancementsCollection, &clsQX3Form::Enhancement,
                            &clsQX3Form::EnhancementByUniqueID, &clsQX3Enhancement::Name),
                 QStringLiteral("chkIncludeInEnhancements"), QStringLiteral("cmbEnhancement"),
                 parent) {
    setObjectName(QStringLiteral("oEnhancementsBox"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TwipsToPixels(90));
    auto* label = new QLabel(QStringLiteral("Include in Enhancements:"), this);
    label->setObjectName(QStringLiteral("lblIncludeInEnhancements"));
    row->addWidget(label);
    row->addWidget(TickBox());
    // A stretch factor of 1 gives the list all the width left over in the fixed 4335-twip row.
    row->addWidget(List(), 1);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    // Filled once: the host is modal, so the claim's enhancements cannot change while it shows.
    FillList();
}

void oEnhancementsBox::TickChanged(bool ticked) {
    PickerBase::TickChanged(ticked);
    // Called whether the tick goes on or off, unlike the counsel box, which selects only on
    // ticking.
    SelectFirstWhenNone();
}

} // namespace qx3
