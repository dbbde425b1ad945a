/*
 * Builds the fee earner group dialog from a field table that the base dialog turns into widgets,
 * then regroups those widgets into two captioned frames and adds the rate set controls. The
 * constructor looks the enhancement controls up by object name, creates the Load and Edit Rate
 * Sets buttons and the rate set menu, then calls Arrange, FillNameSuggestions and LoadRateSetMenu
 * in that order; Arrange needs the buttons to exist already. Ticking Enhance enables the
 * percentage box and the communications tick, and unticking resets them to 0 and unticked.
 * Choosing a menu entry copies one preference rate set's seven rates into the rate boxes, found by
 * object name.
 */
#include "frmFeeEarnerGroupEdit.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

#include "FocusOrder.h"
#include "INimbletypeTypeAheadBox.h"
#include "MenuFromCollection.h"
#include "Picker.h"
#include "Preferences.h"
#include "TypeAheadNameBox.h"
#include "Units.h"
#include "clsQX3Form.h"
#include "clsQX3PreferencesDatabase.h"
#include "frmPreferences.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"
#include "oFrame.h"

namespace qx3 {
namespace {

// The seven rate boxes, in the order the rate sets' rates are copied.
// The dialog's twelve fields, the rate boxes last.
constexpr std::size_t kFieldCount = 12;
// This list runs parallel to the rates array in mnuRateSet_Click: box i receives rates[i], so both
// lists must keep the same order and the same length of seven.
constexpr const char* kRateBoxes[] = {"txtHourly",          "txtCalls",    "txtLettersIn",
                                      "txtLettersOut",      "txtAdvocacy", "txtCounsel",
                                      "txtTravelAndWaiting"};

// Describes the dialog to the base: its layout captions and sizes, the twelve fields in table
// order with their getters and setters on the group, and how a new group is added to the claim.
// The order of spec.fields is the tab order that Arrange sets through FieldAt, and kFieldCount
// must match its length.
ItemDialogSpec<clsQX3FeeEarnerGroup> Spec() {
    using T = clsQX3FeeEarnerGroup;
    using F = ItemField<T>;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmFeeEarnerGroupEdit"),
                   QStringLiteral("Fee Earner Group"),
                   QStringLiteral("Fee Earner Group"),
                   QStringLiteral("Change settings for a fee earner group"),
                   10,
                   QStringLiteral("Group Setup"),
                   QStringLiteral("Fee Earner Group"),
                   9240,
                   5130};
    // The name is declared Custom so that the base builds its widget with the make callback set
    // below. It is moved into the table only after that callback has been attached.
    F name = F::Text(QStringLiteral("txtName"), QStringLiteral("Name:*"), true, &T::Name,
                     &T::SetName, ItemFieldKind::Custom);
    // When the created widget has no type-ahead box behind it, NameSuggestions returns nullptr and
    // the constructor fixes the plain box's height instead.
    name.layout.make = [](QWidget* parent) { return CreateTypeAheadNameBox(parent); };
    spec.fields = {
        F::Text(QStringLiteral("txtReference"), QStringLiteral("Reference:*"), true, &T::Reference,
                &T::SetReference),
        std::move(name),
        F::Flag(QStringLiteral("chkEnhance"), QStringLiteral("Enhance:"), &T::Enhance,
                &T::SetEnhance),
        F::Amount(QStringLiteral("txtEnhancementRate"), QStringLiteral("%"), &T::EnhancementRate,
                  &T::SetEnhancementRate),
        F::Flag(QStringLiteral("chkEnhanceComms"), QStringLiteral("Enhance Communications:"),
                &T::EnhanceComms, &T::SetEnhanceComms),
        F::Amount(QStringLiteral("txtHourly"), QStringLiteral("Hourly:*"), &T::HourlyRate,
                  &T::SetHourlyRate),
        F::Amount(QStringLiteral("txtCalls"), QStringLiteral("Calls:*"), &T::CallsRate,
                  &T::SetCallsRate),
        F::Amount(QStringLiteral("txtLettersIn"), QStringLiteral("Letters In:*"), &T::LettersInRate,
                  &T::SetLettersInRate),
        F::Amount(QStringLiteral("txtLettersOut"), QStringLiteral("Letters Out:*"),
                  &T::LettersOutRate, &T::SetLettersOutRate),
        F::Amount(QStringLiteral("txtAdvocacy"), QStringLiteral("Advocacy:*"), &T::AdvocacyRate,
                  &T::SetAdvocacyRate),
        F::Amount(QStringLiteral("txtCounsel"), QStringLiteral("Counsel:*"), &T::CounselRate,
                  &T::SetCounselRate),
        F::Amount(QStringLiteral("txtTravelAndWaiting"), QStringLiteral("Travel and Waiting:*"),
                  &T::TravelAndWaitingRate, &T::SetTravelAndWaitingRate),
    };
    spec.add = [](clsQX3Form& claim) { return claim.AddFeeEarnerGroup(); };
    return spec;
}

// The label the base made for a field.
QLabel* LabelOf(QWidget* field) {
    // Searches only the direct children of the field's parent for a label whose buddy is the
    // field, and returns nullptr when there is none.
    for (QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == field)
            return label;
    return nullptr;
}

// Hands the new grid back through the reference parameter so that the caller can place widgets in
// it. Margins and spacing are given in twips and converted to pixels, and the top margin (360) is
// twice the others (180).
oFrame* NewFrame(QWidget* parent, const char* name, const char* caption, QGridLayout*& grid) {
    auto* frame = new oFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->SetCaption(QLatin1String(caption));
    grid = new QGridLayout(frame);
    grid->setContentsMargins(TwipsToPixels(180), TwipsToPixels(360), TwipsToPixels(180),
                             TwipsToPixels(180));
    grid->setHorizontalSpacing(TwipsToPixels(120));
    grid->setVerticalSpacing(TwipsToPixels(90));
    return frame;
}

} // namespace

// The fields are found by object name after the base has built them from Spec(). The two
// enhancement controls start disabled until chkEnhance_Click enables them.
frmFeeEarnerGroupEdit::frmFeeEarnerGroupEdit() : ItemDialogOf<clsQX3FeeEarnerGroup>(Spec()) {
    m_chkEnhance = qobject_cast<oCheckBox*>(Field(QStringLiteral("chkEnhance")));
    m_txtEnhancementRate = qobject_cast<oDecimalBox*>(Field(QStringLiteral("txtEnhancementRate")));
    m_chkEnhanceComms = qobject_cast<oCheckBox*>(Field(QStringLiteral("chkEnhanceComms")));
    m_txtEnhancementRate->SetEnabled(false);
    m_chkEnhanceComms->SetEnabled(false);
    connect(m_chkEnhance, &oCheckBox::Click, this, &frmFeeEarnerGroupEdit::chkEnhance_Click);

    // The buttons are not in the field table, so they are created here; Arrange later places them
    // in the Rates frame.
    m_cmdLoad = new oCustomButton(QStringLiteral("Load"), this);
    m_cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    m_cmdEditRateSets = new oCustomButton(QStringLiteral("Edit Rate Sets"), this);
    m_cmdEditRateSets->setObjectName(QStringLiteral("cmdEditRateSets"));
    // One text line high, like the boxes of their row.
    m_cmdLoad->setFixedSize(TwipsToPixels(735), TwipsToPixels(315));
    m_cmdEditRateSets->setFixedSize(TwipsToPixels(1560), TwipsToPixels(315));
    connect(m_cmdLoad, &oCustomButton::Click, this, &frmFeeEarnerGroupEdit::cmdLoad_Click);
    connect(m_cmdEditRateSets, &oCustomButton::Click, this,
            &frmFeeEarnerGroupEdit::cmdEditRateSets_Click);

    m_mnuRateSets = new QMenu(this);
    m_mnuRateSets->setObjectName(QStringLiteral("mnuRateSets"));
    MenuTemplate(*m_mnuRateSets)->setObjectName(QStringLiteral("mnuRateSet"));
    // Each menu action carries its rate set's position in its data. An action whose data is 0, or
    // whose data is not a number (toInt yields 0), is ignored, so only positions from 1 upward
    // reach mnuRateSet_Click.
    connect(m_mnuRateSets, &QMenu::triggered, this, [this](QAction* action) {
        if (const int index = action->data().toInt(); index > 0)
            mnuRateSet_Click(index);
    });

    // Without a type-ahead box, the plain name box is fixed at one text line (315 twips), the same
    // height as the buttons.
    QWidget* name = Field(QStringLiteral("txtName"));
    if (!TypeAheadOf(name))
        name->setFixedHeight(TwipsToPixels(315));
    Arrange();
    // The suggestions are filled once, at construction, so groups added while the dialog is open
    // are not offered.
    FillNameSuggestions();
    LoadRateSetMenu();
}

INimbletypeTypeAheadBox* frmFeeEarnerGroupEdit::NameSuggestions() const {
    return TypeAheadOf(Field(QStringLiteral("txtName")));
}

// The base lays the fields out one under the other in one frame; this dialog shows them in the
// two frames "Group Setup" and "Rates", several to a row, with the rate set buttons.
void frmFeeEarnerGroupEdit::Arrange() {
    // fraFields is the base's single frame of fields. Every widget is taken out of its grid before
    // it is added to a new grid.
    auto* fields = findChild<oFrame*>(QStringLiteral("fraFields"));
    QLayout* fieldsGrid = fields->layout();
    QGridLayout* general = nullptr;
    QGridLayout* rates = nullptr;
    oFrame* bxGeneral = NewFrame(this, "bxGeneral", "Group Setup", general);
    oFrame* bxRates = NewFrame(this, "bxRates", "Rates", rates);

    // Moves a field and its buddy label from the base's grid into the given grid: the label goes
    // at (row, column) and the field at (row, column + 1). Each field therefore takes two columns,
    // which is why the placements step by 2.
    const auto place = [&](QGridLayout* grid, const char* name, int row, int column,
                           Qt::Alignment alignment = {}) {
        QWidget* field = Field(QLatin1String(name));
        QLabel* label = LabelOf(field);
        fieldsGrid->removeWidget(label);
        fieldsGrid->removeWidget(field);
        grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(field, row, column + 1, alignment);
    };
    const Qt::Alignment tick = Qt::AlignLeft | Qt::AlignVCenter;
    // Row 0 of Group Setup holds the Reference label and box in columns 0–1, the Enhance label and
    // tick in 2–3, the percentage box in 4 and its "%" in 5. Row 1 holds Name in 0–1 and Enhance
    // Communications in 2–3.
    place(general, "txtReference", 0, 0);
    place(general, "chkEnhance", 0, 2, tick);
    // The percentage box stands after its tick box, with its "%" after it.
    QLabel* percent = LabelOf(m_txtEnhancementRate);
    fieldsGrid->removeWidget(m_txtEnhancementRate);
    fieldsGrid->removeWidget(percent);
    general->addWidget(m_txtEnhancementRate, 0, 4);
    general->addWidget(percent, 0, 5, Qt::AlignLeft | Qt::AlignVCenter);
    place(general, "txtName", 1, 0);
    place(general, "chkEnhanceComms", 1, 2, tick);
    // Only the reference and name column stretches. Column 4 keeps at least 900 twips so that the
    // percentage box keeps a usable width.
    general->setColumnStretch(1, 1);
    general->setColumnMinimumWidth(4, TwipsToPixels(900));

    place(rates, "txtHourly", 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdLoad);
    buttons->addWidget(m_cmdEditRateSets);
    // The buttons share row 0 with Hourly and span columns 2 to 5. The leading stretch pushes them
    // to the right.
    rates->addLayout(buttons, 0, 2, 1, 4);
    place(rates, "txtCalls", 1, 0);
    place(rates, "txtLettersIn", 1, 2);
    place(rates, "txtLettersOut", 1, 4);
    place(rates, "txtAdvocacy", 2, 0);
    place(rates, "txtCounsel", 2, 2);
    place(rates, "txtTravelAndWaiting", 2, 4);
    // The three box columns stretch equally, so the rate boxes widen together while the label
    // columns keep their size.
    for (int column : {1, 3, 5})
        rates->setColumnStretch(column, 1);

    // The two frames take the place of the base's one.
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    // Finds the row of the outer layout that holds fraFields and puts a column of the two new
    // frames in its place.
    for (int i = 0; outer && i < outer->count(); ++i) {
        auto* row = qobject_cast<QBoxLayout*>(outer->itemAt(i)->layout());
        if (!row || row->indexOf(fields) < 0)
            continue;
        auto* column = new QVBoxLayout;
        column->setSpacing(TwipsToPixels(120));
        column->addWidget(bxGeneral);
        column->addWidget(bxRates);
        row->removeWidget(fields);
        row->addLayout(column);
        break;
    }
    // Every field and label has already been added to the new frames' grids, which reparents them,
    // so deleting fraFields does not take them with it.
    delete fields;

    // The table's order, then Save, Cancel, Load and Edit Rate Sets.
    QList<QWidget*> order;
    // FieldAt follows the table order in Spec, so Tab moves through Reference, Name, Enhance, the
    // percentage, Enhance Communications and then the seven rates.
    for (std::size_t i = 0; i < kFieldCount; ++i)
        order << FieldAt(i);
    order << cmdSave() << cmdCancel() << m_cmdLoad << m_cmdEditRateSets;
    SetFocusOrder(order);
    FieldAt(0)->setFocus(Qt::OtherFocusReason);
}

// Returns without adding anything when there is no type-ahead box, no open claim, or no group
// collection in the claim.
void frmFeeEarnerGroupEdit::FillNameSuggestions() {
    INimbletypeTypeAheadBox* box = NameSuggestions();
    if (!box || !PickerHasClaim())
        return;
    const clsQX3Form& claim = CurrentClaim();
    const auto groups = claim.FeeEarnerGroupsCollection();
    if (!groups)
        return;
    // In the order of the groups grid, which has renumbered the order ids 1..count; every group
    // once even where a file made elsewhere has gaps or repeats.
    std::int32_t n = 0;
    // n is incremented even when AddItem refuses a repeated name. With groups A, B, A, C, the name
    // C is therefore added as item 4.
    for (const auto& group : InStoredOrder(*groups)) {
        const QString text = QString::fromStdString(group->Name());
        // The box refuses a name it already holds, so each name is offered once.
        if (box->AddItem(text, QString(), ++n))
            m_suggested.push_back(text);
    }
}

// Without preferences or a rate set collection, the menu is loaded from an empty caption list
// instead.
void frmFeeEarnerGroupEdit::LoadRateSetMenu() {
    clsQX3PreferencesDatabase* preferences = Preferences();
    const auto sets = preferences ? preferences->RateSetsCollection() : nullptr;
    if (sets)
        LoadMenuFromCollection(*m_mnuRateSets, *sets, QStringLiteral("Name"));
    else
        LoadMenuFromCaptions(*m_mnuRateSets, {});
}

// Unticking also zeroes the percentage and unticks Enhance Communications, so a group without
// enhancement keeps no stale rate.
void frmFeeEarnerGroupEdit::chkEnhance_Click(bool bNewVal) {
    m_txtEnhancementRate->SetEnabled(bNewVal);
    m_chkEnhanceComms->SetEnabled(bNewVal);
    if (!bNewVal) {
        m_txtEnhancementRate->SetText(QStringLiteral("0"));
        m_chkEnhanceComms->SetChecked(false);
    }
}

void frmFeeEarnerGroupEdit::cmdLoad_Click() {
    // The menu pops up at the mouse position, not anchored to the Load button.
    m_mnuRateSets->popup(QCursor::pos());
}

void frmFeeEarnerGroupEdit::cmdEditRateSets_Click() {
    OpenPreferences(frmPreferences::pgRateSets);
    // The rate set list changes in memory at once, whichever way the preferences were closed.
    LoadRateSetMenu();
}

void frmFeeEarnerGroupEdit::mnuRateSet_Click(int index) {
    clsQX3PreferencesDatabase* preferences = Preferences();
    // When there are no preferences, or RateSet gives no set for the position, the boxes are left
    // as they were.
    const auto set = preferences ? preferences->RateSet(index) : nullptr;
    if (!set)
        return;
    const std::string rates[] = {
        set->HourlyRate(),   set->CallsRate(),   set->LettersInRate(),       set->LettersOutRate(),
        set->AdvocacyRate(), set->CounselRate(), set->TravelAndWaitingRate()};
    // For example, choosing the second menu entry copies rate set 2's CallsRate into txtCalls,
    // which is index 1 of both arrays.
    for (std::size_t i = 0; i < std::size(kRateBoxes); ++i)
        SetValue(Field(QLatin1String(kRateBoxes[i])), QString::fromStdString(rates[i]));
}

} // namespace qx3
