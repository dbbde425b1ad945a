/*
 * Builds a dialog from an ItemDialogLayout and its field layouts: a header bar, a frame holding a
 * grid of label and control pairs, and Cancel and Save buttons. m_layouts and m_fields are filled
 * in the same order, so index i in one describes index i in the other; Save and PricedBoxesValid
 * rely on that pairing. ValueOf and SetValue turn each kind of control into a string and back.
 * Save runs its checks in a fixed order and only then creates and stores the item.
 */
#include "ItemDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "Confirmations.h"
#include "Regional.h"
#include "SpellHighlighter.h"
#include "Units.h"
#include "ValidatedTextBox.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oDecimalBox.h"
#include "oFrame.h"
#include "oHeaderBar.h"
#include "oIntegerBox.h"

namespace qx3 {
namespace {

// Makes the control for one field kind, parented to the frame, and names it after the field so
// that Field can find it. A Custom field without a make function gets an empty plain QWidget.
QWidget* MakeControl(const ItemFieldLayout& field, QWidget* parent) {
    QWidget* control = nullptr;
    switch (field.kind) {
    case ItemFieldKind::Text: {
        auto* box = new oAllPurposeBox(parent);
        box->SetSpellCheck(field.spellCheck);
        box->SetCharacterAllowance(field.allowance);
        control = box;
        break;
    }
    case ItemFieldKind::Check:
        control = new oCheckBox(parent);
        break;
    case ItemFieldKind::Amount:
        control = new oDecimalBox(parent);
        break;
    case ItemFieldKind::Count:
        control = new oIntegerBox(parent);
        break;
    case ItemFieldKind::Date:
        control = new oDateBox(parent);
        break;
    case ItemFieldKind::Custom:
        control = field.make ? field.make(parent) : new QWidget(parent);
        break;
    }
    control->setObjectName(field.name);
    return control;
}

// The control whose text the required-fields check reads: the program's boxes are read
// through their inner text control.
QWidget* TextHolder(QWidget* control) {
    if (auto* box = qobject_cast<oAllPurposeBox*>(control))
        return box->Editor();
    if (auto* validated = qobject_cast<ValidatedTextBox*>(control))
        return validated->TextBox();
    return control;
}

// Amount, Count and Date fields are the ones PricedBoxesValid checks; Text, Check and Custom
// fields are left out.
bool IsPriced(ItemFieldKind kind) {
    return kind == ItemFieldKind::Amount || kind == ItemFieldKind::Count ||
           kind == ItemFieldKind::Date;
}

} // namespace

// Gives a list editor its title prefix, a white background, an 8.25-point font and a fixed size.
// The size is given in twips and converted to pixels, and because it is fixed the dialog cannot be
// resized.
void ApplyListEditorLook(QDialog& dialog, const QString& title, int widthTwips, int heightTwips) {
    dialog.setWindowTitle(QStringLiteral("Tolvex QX3 : ") + title);
    QPalette back = dialog.palette();
    back.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(back);
    dialog.setAutoFillBackground(true);
    QFont font = dialog.font();
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    dialog.setFont(font);
    dialog.setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

ItemDialogBase::ItemDialogBase(const ItemDialogLayout& layout,
                               const std::vector<ItemFieldLayout>& fields)
    : QX3Dialog(layout.name), m_layouts(fields), m_kind(layout.kind) {
    ApplyListEditorLook(*this, layout.title, layout.widthTwips, layout.heightTwips);

    auto* outer = new QVBoxLayout(this);
    // No margin at the sides or top, so the header bar runs to the window's edges; 120 twips are
    // left below the buttons.
    outer->setContentsMargins(0, 0, 0, TwipsToPixels(120));
    outer->setSpacing(TwipsToPixels(120));

    m_header = new oHeaderBar(this);
    m_header->setObjectName(QStringLiteral("oHeader"));
    m_header->SetCaption(layout.headerCaption);
    m_header->SetSubCaption(layout.subCaption);
    m_header->SetIconGroup(layout.iconGroup);
    // Fixed at its preferred height so that the frame row, added with stretch 1, takes any spare
    // height.
    m_header->setFixedHeight(m_header->sizeHint().height());
    outer->addWidget(m_header);

    m_frame = new oFrame(this);
    m_frame->setObjectName(QStringLiteral("fraFields"));
    m_frame->SetCaption(layout.frameCaption);
    auto* grid = new QGridLayout(m_frame);
    grid->setContentsMargins(TwipsToPixels(180), TwipsToPixels(360), TwipsToPixels(180),
                             TwipsToPixels(180));
    grid->setHorizontalSpacing(TwipsToPixels(120));
    grid->setVerticalSpacing(TwipsToPixels(90));
    // One field with row >= 0 switches the whole grid to two label and control column pairs,
    // placed by each field's row and column. Otherwise each field takes the next row in a single
    // pair and its row and column are ignored.
    const bool twoColumns = std::any_of(m_layouts.begin(), m_layouts.end(),
                                        [](const ItemFieldLayout& f) { return f.row >= 0; });
    const Qt::Alignment labelAlignment =
        (twoColumns ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    int rows = 0;
    for (const ItemFieldLayout& field : m_layouts) {
        auto* label = new QLabel(field.label, m_frame);
        label->setAlignment(labelAlignment);
        QWidget* control = MakeControl(field, m_frame);
        label->setBuddy(control);
        // Check boxes and custom controls keep their own height; every other control is 315 twips
        // tall.
        if (field.kind != ItemFieldKind::Check && field.kind != ItemFieldKind::Custom)
            control->setFixedHeight(TwipsToPixels(315));
        const int row = twoColumns ? field.row : rows;
        // For example, a field in column 1 puts its label in grid column 2 and its control in
        // column 3. In column 0 they go in 0 and 1, and a wide control there spans columns 1 to 3.
        const int labelColumn = twoColumns ? 2 * field.column : 0;
        grid->addWidget(label, row, labelColumn, labelAlignment);
        grid->addWidget(control, row, labelColumn + 1, 1, field.wide ? 3 : 1,
                        field.kind == ItemFieldKind::Check ? Qt::AlignLeft | Qt::AlignVCenter
                                                           : Qt::Alignment());
        m_fields.push_back(control);
        // Ends one past the highest row used, so the stretch row set below sits under every field
        // and keeps them at the top of the frame.
        rows = std::max(rows, row + 1);
    }
    // Only the control columns stretch; the label columns stay as wide as their text needs.
    grid->setColumnStretch(1, 1);
    if (twoColumns)
        grid->setColumnStretch(3, 1);
    grid->setRowStretch(rows, 1);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    frameRow->addWidget(m_frame);
    outer->addLayout(frameRow, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    buttons->addStretch(1);
    // Cancel stands left of Save, but Tab (which follows the order the controls were made in)
    // reaches Save first: from the last field, Tab and Enter save the item, never throw it away.
    const SaveCancelButtons saveCancel = MakeSaveCancelButtons(*this);
    m_cmdSave = saveCancel.Save;
    m_cmdCancel = saveCancel.Cancel;
    for (oCustomButton* b : {m_cmdCancel, m_cmdSave}) {
        // Fixed at their preferred size, so the stretch added before them pushes both buttons to
        // the right.
        b->setFixedSize(b->sizeHint());
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(m_cmdSave, &oCustomButton::Click, this, &ItemDialogBase::Save);
    connect(m_cmdCancel, &oCustomButton::Click, this, &ItemDialogBase::Cancel);
    // Focus starts on the first field; with no fields, focus is left where Qt puts it.
    if (!m_fields.empty())
        m_fields.front()->setFocus(Qt::OtherFocusReason);
}

// Finds a field by the name MakeControl gave it, taking the first match. It returns null for an
// unknown name, so callers must check the result.
QWidget* ItemDialogBase::Field(const QString& name) const {
    for (QWidget* w : m_fields)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QString ItemDialogBase::ValueOf(const QWidget* control) {
    if (const auto* check = qobject_cast<const oCheckBox*>(control))
        return check->Checked() ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* box = qobject_cast<const oAllPurposeBox*>(control))
        return box->Text();
    if (const auto* validated = qobject_cast<const ValidatedTextBox*>(control))
        return validated->Text();
    return TextOf(control);
}

// Mirrors ValueOf: only the exact string "True" checks a box, so "true" or "1" leaves it
// unchecked. A control of no known type gets the value as its "Text" property.
void ItemDialogBase::SetValue(QWidget* control, const QString& value) {
    if (auto* check = qobject_cast<oCheckBox*>(control))
        check->SetChecked(value == QLatin1String("True"));
    else if (auto* box = qobject_cast<oAllPurposeBox*>(control))
        box->SetText(value);
    else if (auto* validated = qobject_cast<ValidatedTextBox*>(control))
        validated->SetText(value);
    else
        control->setProperty("Text", value);
}

// False for any control that is not a ValidatedTextBox; for those, KeepsStoredValue decides.
bool ItemDialogBase::KeepsItemValue(QWidget* control) {
    auto* box = qobject_cast<ValidatedTextBox*>(control);
    return box && KeepsStoredValue(*box);
}

// A value that ReadNumber cannot read, or that WholeNumber gives no whole number for, counts as 0.
std::int32_t ItemFieldCount(const QWidget* control) {
    const auto number = ReadNumber(ItemDialogBase::ValueOf(control));
    const auto whole = number ? WholeNumber(*number) : std::nullopt;
    return whole.value_or(0);
}

// Picks fields by their layout kind, then keeps only those whose control is a ValidatedTextBox; a
// priced field with any other control is not checked.
bool ItemDialogBase::PricedBoxesValid() {
    std::vector<ValidatedTextBox*> boxes;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!IsPriced(m_layouts[i].kind))
            continue;
        if (auto* box = qobject_cast<ValidatedTextBox*>(m_fields[i]))
            boxes.push_back(box);
    }
    return BoxesValid(boxes);
}

// Each check returns early and leaves the dialog open: required fields first, then priced boxes,
// then FieldsAcceptable. Only when all pass is an item created, if there is none yet, before
// StoreFields runs, so an item exists when the fields are stored.
void ItemDialogBase::Save() {
    QList<QWidget*> required;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_layouts[i].required)
            required.append(TextHolder(m_fields[i]));
    if (!CheckForBlanks(required))
        return;
    // A priced box left holding text that is not a number would be written as it stands.
    if (!PricedBoxesValid())
        return;
    if (!FieldsAcceptable())
        return;
    if (!HasItem())
        CreateItem();
    StoreFields();
    // Set before accept(), so it already reads true once the dialog has closed.
    m_saved = true;
    accept();
}

// Closes only when ConfirmCancelEdit agrees; otherwise the dialog stays open with its edits.
void ItemDialogBase::Cancel() {
    if (!ConfirmCancelEdit(m_kind, QString()))
        return;
    reject();
}

} // namespace qx3
