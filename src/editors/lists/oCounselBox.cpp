/*
 * A counsel picker built on PickerBase. It lays out a label, the base's tick box and list, and Add
 * and Edit buttons under the list. Both buttons open frmCounselEdit modally and then fill the list
 * again. Edit is enabled or disabled from three places: a change of list position, a change of
 * tick and a refill. A picked entry is passed on as CounselSelected, carrying the counsel object.
 */
#include "oCounselBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "QX3Dialog.h"
#include "Units.h"
#include "frmCounselEdit.h"
#include "oCheckBox.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

constexpr int kWidthTwips = 5535;
constexpr int kHeightTwips = 735;

} // namespace

// BindPicker gets the claim's members that give the collection, an entry by index and an entry by
// unique id, plus the counsel's Name for the text of each entry.
oCounselBox::oCounselBox(QWidget* parent)
    : PickerBase(BindPicker(&clsQX3Form::CounselCollection, &clsQX3Form::Counsel,
                            &clsQX3Form::CounselByUniqueID, &clsQX3Counsel::Name),
                 QStringLiteral("chkCounsel"), QStringLiteral("cmbCounsel"), parent) {
    setObjectName(QStringLiteral("oCounselBox"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(TwipsToPixels(90));
    grid->setVerticalSpacing(TwipsToPixels(45));
    auto* label = new QLabel(QStringLiteral("Counsel:"), this);
    label->setObjectName(QStringLiteral("lblCounsel"));
    // Row 0 holds the label, the tick box and the list; the buttons go into row 1 under the list.
    grid->addWidget(label, 0, 0);
    grid->addWidget(TickBox(), 0, 1);
    grid->addWidget(List(), 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cmdNew = new oCustomButton(QStringLiteral("Add"), this);
    m_cmdNew->setObjectName(QStringLiteral("cmdNew"));
    m_cmdEdit = new oCustomButton(QStringLiteral("Edit"), this);
    m_cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    for (oCustomButton* b : {m_cmdNew, m_cmdEdit}) {
        b->setFixedSize(TwipsToPixels(735), TwipsToPixels(315));
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 1, 2);
    // Only the list's column stretches, so the label and tick box keep their natural width.
    grid->setColumnStretch(2, 1);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

    connect(m_cmdNew, &oCustomButton::Click, this, &oCounselBox::New);
    connect(m_cmdEdit, &oCustomButton::Click, this, &oCounselBox::EditSelected);
    // A link to no counsel shows no entry, with nothing to edit, until the user picks one.
    connect(List(), &QComboBox::currentIndexChanged, this,
            [this](int position) { m_cmdEdit->setEnabled(position >= 0 && Counsel()); });
    connect(this, &PickerBase::EntryPicked, this, [this](std::int32_t index) {
        // With no claim, or with an index that gives no counsel, no signal is sent.
        if (!PickerHasClaim())
            return;
        if (auto counsel = CurrentClaim().Counsel(index))
            emit CounselSelected(std::move(counsel));
    });
    FillList();
}

// The dialog lives in its own block, so it is destroyed before the list is filled again.
void oCounselBox::New() {
    if (!PickerHasClaim())
        return;
    {
        frmCounselEdit dialog;
        // Initialised with no counsel, unlike EditSelected, which passes the selected one.
        dialog.Initialise(nullptr);
        ShowModal(dialog);
    }
    FillList();
}

void oCounselBox::EditSelected() {
    if (!PickerHasClaim())
        return;
    // Only an entry that still stands for a counsel can be edited.
    auto counsel = CurrentClaim().Counsel(SelectedItemData());
    // A null result opens nothing and leaves the list as it is.
    if (!counsel)
        return;
    {
        frmCounselEdit dialog;
        dialog.Initialise(std::move(counsel));
        ShowModal(dialog);
    }
    FillList();
}

void oCounselBox::TickChanged(bool ticked) {
    PickerBase::TickChanged(ticked);
    // Edit follows the tick directly; on ticking, the first entry is selected if none is.
    m_cmdEdit->setEnabled(ticked);
    if (ticked)
        SelectFirstWhenNone();
}

void oCounselBox::Filled() {
    // Only selected data above zero counts as a counsel to edit; zero or less disables Edit.
    m_cmdEdit->setEnabled(SelectedItemData() > 0);
}

} // namespace qx3
