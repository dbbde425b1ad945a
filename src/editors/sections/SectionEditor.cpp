/*
 * Builds and runs a modal window for any section from a SectionEditorSpec: a menu bar, a header,
 * one main frame holding a control for each field, and Save, Cancel and Prev/Next buttons. The
 * constructor makes every control in table order into m_controls, lays them out by frame, row and
 * column, links exclusive tick groups, sets the focus chain and fits wrapped labels.
 * OpenSectionEditor then calls Initialise, which copies the record into the controls, and shows
 * the window. Save or navigation checks the date and amount boxes, stores every control back
 * through its field's binding and closes. NextKey tells the caller which section to open next.
 */
#include "SectionEditor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <map>

#include "FileSaveMenu.h"
#include "FocusOrder.h"
#include "Navigation.h"
#include "SectionChain.h"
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
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

// Twips, as every length of the window's anatomy.
constexpr int kHeaderTwips = 1200;
// The main frame's offsets from the window's left edge and from the top of the area below the menu
// bar.
constexpr int kFrameLeft = 120, kFrameTop = 1320;
constexpr int kFrameToButtons = 105;
constexpr int kBottomMargin = 120;
constexpr int kButtonWidth = 1095, kButtonHeight = 495, kButtonGap = 105;
constexpr int kSwitcherWidth = 1575;
constexpr int kBoxHeight = 315;      // a single-line box
constexpr int kLineHeight = 210;     // one more line of a multi-line box
constexpr int kShortBoxWidth = 1215; // dates and amounts
constexpr int kCommandWidth = 1455;  // a button among the fields
// Passed through ColourFromBGR, as the divider colour is.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDividerColour = 0xCCCCCC;

// Tahoma, with DejaVu Sans where Tahoma is missing, at 8.25 points.
QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

// Without autoFillBackground, the palette's Window colour would not be painted.
void PaintWhite(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColourFromBGR(kWhite));
    widget->setPalette(palette);
}

// Plain text format shows characters such as & and < in labels literally.
QLabel* MakeLabel(const QString& text, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // A label longer than its room wraps rather than being cut off.
    label->setWordWrap(true);
    return label;
}

// Expanding lets a question label claim the spare width of its row before it wraps.
QLabel* MakeWrappedLabel(const QString& text, QWidget* parent) {
    QLabel* label = MakeLabel(text, Qt::AlignLeft, parent);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

// Runs of consecutive fields that share a key (a row number, a frame), in table order.
template <class Key>
std::vector<std::vector<const SectionField*>> Runs(const std::vector<const SectionField*>& fields,
                                                   Key key) {
    // Only neighbours are merged. For example, row keys 1, 1, 2, 1 give three runs: [1, 1], [2],
    // [1].
    std::vector<std::vector<const SectionField*>> runs;
    for (const SectionField* f : fields) {
        if (runs.empty() || key(*runs.back().front()) != key(*f))
            runs.emplace_back();
        runs.back().push_back(f);
    }
    return runs;
}

// The popup is at least as wide as its longest entry, so no answer is cut off, whatever the
// font and however narrow the box.
void WidenPopupToEntries(QComboBox* list) {
    // Width = widest entry + the frame on both sides + the scroll bar's extent.
    QAbstractItemView* view = list->view();
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + scrollBar);
}

// Only text boxes and lists take spare width in a row. Dates, amounts, ticks and buttons keep
// their fixed sizes.
bool Stretches(const SectionField& field) {
    return field.kind == FieldKind::Text || field.kind == FieldKind::Choice;
}

} // namespace

// Values are not loaded here. Initialise must be called before the window is shown.
SectionEditor::SectionEditor(const SectionEditorSpec& spec, QWidget* parent)
    : QX3Dialog(spec.name, parent), m_spec(spec) {
    BuildWindow();
}

// Linear search by control name that returns the first match, or nullptr. Widgets stay in
// m_controls after being reparented into inner frames.
QWidget* SectionEditor::Control(const QString& controlName) const {
    for (const BoundControl& bound : m_controls) {
        if (bound.field->control == controlName)
            return bound.widget;
    }
    return nullptr;
}

void SectionEditor::BuildWindow() {
    setWindowTitle(QStringLiteral("Tolvex QX3 : ") + m_spec.title);
    setFont(WindowFont());
    PaintWhite(this);

    // Every later y position adds the menu bar's height, top, so the twips lengths count from
    // below it.
    m_menuBar = AddFileSaveMenu(this, m_spec.saveShortcut, &m_mnuSave);
    connect(m_mnuSave, &QAction::triggered, this, &SectionEditor::mnuSave_Click);
    const int top = m_menuBar->sizeHint().height();
    const int width = TwipsToPixels(m_spec.widthTwips);
    const int height = TwipsToPixels(m_spec.heightTwips);
    m_menuBar->setGeometry(0, 0, width, top);
    // The spec's height plus the menu bar, and the window cannot be resized.
    setFixedSize(width, top + height);

    m_header = new oHeaderBar(this);
    m_header->setObjectName(QStringLiteral("oHeader"));
    m_header->SetCaption(m_spec.headerCaption);
    m_header->SetSubCaption(m_spec.subCaption);
    m_header->SetIconGroup(m_spec.iconGroup);
    m_header->setGeometry(0, top, width, TwipsToPixels(kHeaderTwips));

    // For a height of 8295, buttonsTop = 8295 - 120 - 495 = 7680 and the frame height = 7680 - 105
    // - 1320 = 6255 twips.
    const int buttonsTop = m_spec.heightTwips - kBottomMargin - kButtonHeight;
    const int frameHeight = buttonsTop - kFrameToButtons - kFrameTop;
    const int frameWidth = m_spec.widthTwips - 2 * kFrameLeft;
    m_bxGeneral = new oFrame(this);
    m_bxGeneral->setObjectName(QStringLiteral("bxGeneral"));
    m_bxGeneral->SetCaption(m_spec.frameCaption);
    // The geometry is set before BuildFields, because ListLeft reads the main frame's width while
    // the rows are built.
    m_bxGeneral->setGeometry(TwipsToPixels(kFrameLeft), top + TwipsToPixels(kFrameTop),
                             TwipsToPixels(frameWidth), TwipsToPixels(frameHeight));
    auto* frameLayout = new QVBoxLayout(m_bxGeneral);
    // The 22-pixel top margin leaves room for the frame's caption.
    frameLayout->setContentsMargins(8, 22, 8, 8);
    frameLayout->setSpacing(4);
    BuildFields(frameLayout);
    // The stretch keeps the rows at the top of the frame.
    frameLayout->addStretch(1);

    const int buttonsY = top + TwipsToPixels(buttonsTop);
    m_oFormSwitcher = new oLeftRightButton(this);
    m_oFormSwitcher->setObjectName(QStringLiteral("oFormSwitcher"));
    m_oFormSwitcher->SetLeftCaption(QStringLiteral("<< Prev"));
    m_oFormSwitcher->SetRightCaption(QStringLiteral("Next >>"));
    // An arrow is enabled only when the navigation table links this section in that direction.
    m_oFormSwitcher->SetLeftEnabled(HasNavigationLink(m_spec.key, NavigationDirection::Previous));
    m_oFormSwitcher->SetRightEnabled(HasNavigationLink(m_spec.key, NavigationDirection::Next));
    m_oFormSwitcher->setGeometry(TwipsToPixels(kFrameLeft), buttonsY, TwipsToPixels(kSwitcherWidth),
                                 TwipsToPixels(kButtonHeight));
    connect(m_oFormSwitcher, &oLeftRightButton::LeftClick, this,
            [this] { Leave(NavigationDirection::Previous); });
    connect(m_oFormSwitcher, &oLeftRightButton::RightClick, this,
            [this] { Leave(NavigationDirection::Next); });

    // Save ends at the frame's right edge, with Cancel to its left. For a width of 8280, Save
    // starts at 120 + 8040 - 1095 = 7065 twips and Cancel at 7065 - 105 - 1095 = 5865 twips.
    const int saveLeft = kFrameLeft + frameWidth - kButtonWidth;
    m_cmdSave = new oCustomButton(QStringLiteral("Save"), this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdSave->setGeometry(TwipsToPixels(saveLeft), buttonsY, TwipsToPixels(kButtonWidth),
                           TwipsToPixels(kButtonHeight));
    connect(m_cmdSave, &oCustomButton::Click, this, &SectionEditor::cmdSave_Click);
    m_cmdCancel = new oCustomButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(TwipsToPixels(saveLeft - kButtonGap - kButtonWidth), buttonsY,
                             TwipsToPixels(kButtonWidth), TwipsToPixels(kButtonHeight));
    connect(m_cmdCancel, &oCustomButton::Click, this, &SectionEditor::cmdCancel_Click);

    // No default or cancel button: Enter and Escape mean nothing window-wide, and the close
    // box closes the window as Cancel does.
    SetCloseAction(CloseAction::Allow);
    // These steps need the controls, the buttons and the finished layout, so they come last.
    ConnectExclusiveGroups();
    SetFocusOrder();
    FitWrappedLabels();
}

void SectionEditor::FitWrappedLabels() {
    // Nested box layouts do not pass a wrapped label's height for its width up to the frame,
    // so each label is given the height its text needs at the width it got, and laid out again.
    // The frames inside the main frame are laid out after it, as showing them would.
    const auto layOut = [this] {
        m_bxGeneral->layout()->activate();
        for (oFrame* inner : m_bxGeneral->findChildren<oFrame*>())
            inner->layout()->activate();
    };
    // findChildren searches recursively, so labels inside inner frames are included.
    const QList<QLabel*> labels = m_bxGeneral->findChildren<QLabel*>();
    // Fixing one label's height can move the others, so the widths are measured again in a second
    // pass.
    for (int pass = 0; pass < 2; ++pass) {
        layOut();
        for (QLabel* label : labels) {
            if (!label->wordWrap())
                continue;
            // A label that fits on one line stays one line high, whatever its wrapped size.
            if (label->fontMetrics().horizontalAdvance(label->text()) < label->width()) {
                label->setWordWrap(false);
                label->setMinimumHeight(0);
            } else {
                // Reserves the height the wrapped text needs at the width the layout gave it.
                label->setMinimumHeight(label->heightForWidth(label->width()));
            }
        }
    }
    layOut();
}

void SectionEditor::BuildFields(QVBoxLayout* frameLayout) {
    std::vector<const SectionField*> fields;
    for (const SectionField& f : m_spec.fields)
        fields.push_back(&f);
    // Controls are made in table order, so the bound list is in record order.
    for (const SectionField* f : fields)
        m_controls.push_back({f, CreateControl(*f, m_bxGeneral), 0});

    const auto inColumns = [](const SectionField& f) { return f.column >= 0; };
    std::vector<const SectionField*> columned;
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(columned),
                 [&](const SectionField* f) { return inColumns(*f); });
    bool columnsPlaced = false;
    // All columned fields are placed as one block where the first columned run appears. Later
    // columned runs are skipped, because their fields are already in that block.
    for (const auto& block : Runs(fields, inColumns)) {
        if (!inColumns(*block.front())) {
            AddRows(block, frameLayout, m_bxGeneral);
            continue;
        }
        if (columnsPlaced)
            continue;
        columnsPlaced = true;
        auto* columns = new QHBoxLayout;
        columns->setSpacing(10);
        int count = 0;
        for (const SectionField* f : columned)
            count = std::max(count, f->column + 1);
        for (int column = 0; column < count; ++column) {
            std::vector<const SectionField*> own;
            for (const SectionField* f : columned) {
                if (f->column == column)
                    own.push_back(f);
            }
            // Top to bottom by row, whatever order the fields are copied in.
            std::stable_sort(
                own.begin(), own.end(),
                [](const SectionField* a, const SectionField* b) { return a->row < b->row; });
            // The spec's columnDivider puts a one-pixel line before every column after the first.
            if (column > 0 && m_spec.columnDivider) {
                auto* divider = new QFrame(m_bxGeneral);
                divider->setFrameShape(QFrame::NoFrame);
                divider->setFixedWidth(1);
                divider->setAutoFillBackground(true);
                QPalette palette = divider->palette();
                palette.setColor(QPalette::Window, ColourFromBGR(kDividerColour));
                divider->setPalette(palette);
                columns->addWidget(divider);
            }
            auto* columnLayout = new QVBoxLayout;
            columnLayout->setSpacing(4);
            AddRows(own, columnLayout, m_bxGeneral);
            columnLayout->addStretch(1);
            const auto share = static_cast<std::size_t>(column);
            // A column without an entry in columnStretch gets stretch 1.
            columns->addLayout(columnLayout, share < m_spec.columnStretch.size()
                                                 ? m_spec.columnStretch[share]
                                                 : 1);
        }
        frameLayout->addLayout(columns);
    }
}

void SectionEditor::AddRows(const std::vector<const SectionField*>& fields, QVBoxLayout* into,
                            QWidget* parent) {
    const auto frameOf = [](const SectionField& f) { return f.frame; };
    const auto rowOf = [](const SectionField& f) { return f.row; };
    for (const auto& framed : Runs(fields, frameOf)) {
        QVBoxLayout* target = into;
        QWidget* owner = parent;
        // Fields with no frame name go straight into the given layout. Non-adjacent runs with the
        // same frame name make separate frames.
        if (!framed.front()->frame.isEmpty()) {
            auto* frame = new oFrame(parent);
            frame->setObjectName(framed.front()->frame);
            frame->SetCaption(framed.front()->frameCaption);
            // As high as its fields need: spare height goes below the last row.
            frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
            target = new QVBoxLayout(frame);
            target->setContentsMargins(6, 20, 6, 6);
            target->setSpacing(4);
            // Only frames placed directly in the main frame are indented. Frames inside a column
            // are not.
            if (m_spec.framesInLineWithLists && into == m_bxGeneral->layout()) {
                auto* indented = new QHBoxLayout;
                indented->setSpacing(0);
                indented->addSpacing(ListLeft());
                indented->addWidget(frame);
                into->addLayout(indented);
            } else {
                into->addWidget(frame);
            }
            owner = frame;
        }
        std::vector<const SectionField*> rows, right;
        // atRight fields form a column at the right with their own rows. The others fill the left
        // column, which takes stretch 1.
        for (const SectionField* f : framed)
            (f->atRight ? right : rows).push_back(f);
        QVBoxLayout* rowsLayout = target;
        if (!right.empty()) {
            auto* sides = new QHBoxLayout;
            sides->setSpacing(10);
            rowsLayout = new QVBoxLayout;
            rowsLayout->setSpacing(4);
            auto* side = new QVBoxLayout;
            side->setSpacing(4);
            for (const auto& row : Runs(right, rowOf))
                side->addLayout(BuildRow(row, owner));
            side->addStretch(1);
            sides->addLayout(rowsLayout, 1);
            sides->addLayout(side);
            target->addLayout(sides);
        }
        for (const auto& row : Runs(rows, rowOf))
            rowsLayout->addLayout(BuildRow(row, owner));
    }
}

int SectionEditor::ListLeft() const {
    const QMargins margins = m_bxGeneral->layout()->contentsMargins();
    // A third of the main frame's inner width in pixels, so it depends on the geometry set in
    // BuildWindow.
    return (m_bxGeneral->width() - margins.left() - margins.right()) / 3;
}

QLayout* SectionEditor::BuildRow(const std::vector<const SectionField*>& row, QWidget* parent) {
    const auto widgetOf = [this](const SectionField* f) { return Control(f->control); };
    // A lone field with labelAbove gets its label over the control, and any question is not shown.
    if (row.size() == 1 && row.front()->labelAbove) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(2);
        stack->addWidget(MakeWrappedLabel(row.front()->label, parent));
        QWidget* control = widgetOf(row.front());
        control->setParent(parent);
        stack->addWidget(control);
        return stack;
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    const bool question = !row.front()->question.isEmpty();
    // Where no control takes the spare width, the question or the labels do: they wrap only
    // when they must, and the fields line up at the right.
    const bool controlsStretch =
        std::any_of(row.begin(), row.end(), [](const SectionField* f) { return Stretches(*f); });
    if (question)
        line->addWidget(MakeWrappedLabel(row.front()->question, parent), controlsStretch ? 0 : 1);
    for (const SectionField* f : row) {
        // A command's label is its button's caption.
        if (f->kind == FieldKind::Choice && m_spec.framesInLineWithLists) {
            QLabel* label = MakeLabel(f->label, Qt::AlignRight, parent);
            label->setFixedWidth(ListLeft() - line->spacing());
            line->addWidget(label);
        } else if (!f->label.isEmpty() && f->kind != FieldKind::Command) {
            QLabel* label = MakeLabel(f->label, Qt::AlignRight, parent);
            // Beside a control that stretches, the label keeps its one line.
            label->setWordWrap(!controlsStretch);
            line->addWidget(label, question || controlsStretch ? 0 : 1);
        }
        QWidget* control = widgetOf(f);
        // Moves the control from the main frame into the inner frame that lays it out.
        control->setParent(parent);
        line->addWidget(control, controlsStretch && Stretches(*f) ? 1 : 0);
    }
    return line;
}

QWidget* SectionEditor::CreateControl(const SectionField& field, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (field.kind) {
    case FieldKind::Text: {
        auto* box = new oAllPurposeBox(parent);
        box->SetAllowReplacements(true);
        box->SetMultiLine(field.multiLine);
        box->SetSpellCheck(field.spellCheck);
        box->SetOverRun(field.overRun);
        box->SetCharacterAllowance(field.allowance);
        // A multi-line box has at least two lines. Four lines give 315 + 3 * 210 = 945 twips.
        const int lines = field.multiLine ? std::max(field.lines, 2) : 1;
        box->setFixedHeight(TwipsToPixels(kBoxHeight + (lines - 1) * kLineHeight));
        widget = box;
        break;
    }
    case FieldKind::Date: {
        auto* box = new oDateBox(parent);
        box->SetShowTickBox(false);
        box->setFixedSize(TwipsToPixels(kShortBoxWidth), TwipsToPixels(kBoxHeight));
        widget = box;
        break;
    }
    case FieldKind::Amount: {
        auto* box = new oDecimalBox(parent);
        box->setFixedSize(TwipsToPixels(kShortBoxWidth), TwipsToPixels(kBoxHeight));
        widget = box;
        break;
    }
    case FieldKind::Tick:
        widget = new oCheckBox(parent);
        break;
    case FieldKind::Command: {
        auto* button = new oCustomButton(field.label, parent);
        button->setFixedSize(TwipsToPixels(kCommandWidth), TwipsToPixels(kBoxHeight));
        // field is a reference into the spec's field list, and the command receives this editor so
        // it can find other controls by name.
        connect(button, &oCustomButton::Click, this, [this, &field] { field.command(*this); });
        widget = button;
        break;
    }
    case FieldKind::Choice: {
        // Filled as the window loads, entry 0 selected, before any field is copied in.
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        // options() is called each time a window is built.
        list->addItems(field.options());
        list->setCurrentIndex(0);
        WidenPopupToEntries(list);
        widget = list;
        break;
    }
    }
    // The control's object name is the field's control name, the same key that Control matches.
    widget->setObjectName(field.control);
    return widget;
}

void SectionEditor::ConnectExclusiveGroups() {
    // Only tick fields with a group name are collected. The boxes of a group need not be adjacent
    // in the table.
    std::map<QString, std::vector<oCheckBox*>> groups;
    for (const BoundControl& bound : m_controls) {
        if (bound.field->kind == FieldKind::Tick && !bound.field->exclusiveGroup.isEmpty())
            groups[bound.field->exclusiveGroup].push_back(static_cast<oCheckBox*>(bound.widget));
    }
    for (const auto& [name, boxes] : groups) {
        for (oCheckBox* box : boxes) {
            // Ticking one unticks the others; unticking changes nothing, so both may be clear.
            connect(box, &oCheckBox::Click, this, [box, others = boxes](bool bNewVal) {
                if (!bNewVal)
                    return;
                for (oCheckBox* other : others) {
                    if (other != box)
                        other->SetChecked(false);
                }
            });
        }
    }
}

void SectionEditor::SetFocusOrder() {
    // The table's order, except for a field that names the control it follows.
    std::vector<const BoundControl*> order;
    for (const BoundControl& bound : m_controls) {
        if (bound.field->focusAfter.isEmpty())
            order.push_back(&bound);
    }
    for (const BoundControl& bound : m_controls) {
        if (bound.field->focusAfter.isEmpty())
            continue;
        const auto after = std::find_if(order.begin(), order.end(), [&](const BoundControl* b) {
            return b->field->control == bound.field->focusAfter;
        });
        // The field goes after the control it names, or at the end when that control is not in
        // order yet. In the actual costs table, txtFixedFee lands after chkExceptionalCaseNo,
        // although it is listed before it.
        order.insert(after == order.end() ? after : after + 1, &bound);
    }
    QList<QWidget*> chain;
    for (const BoundControl* bound : order)
        chain << bound->widget;
    // After the fields come Save, then Cancel either before or after the Prev and Next buttons, as
    // the spec asks.
    chain << m_cmdSave;
    if (m_spec.cancelBeforeSwitcher)
        chain << m_cmdCancel;
    chain << m_oFormSwitcher->LeftButton() << m_oFormSwitcher->RightButton();
    if (!m_spec.cancelBeforeSwitcher)
        chain << m_cmdCancel;
    qx3::SetFocusOrder(chain);
    // The first field in the focus order starts with the focus.
    if (!order.empty())
        order.front()->widget->setFocus();
}

void SectionEditor::Initialise() {
    // Fields load in table order. Ticking raises Click, so when the record has several ticks of
    // one group set, the last ticked in table order stays and the others are cleared.
    for (BoundControl& bound : m_controls)
        Load(bound);
}

void SectionEditor::Load(BoundControl& bound) {
    const FieldBinding& b = bound.field->binding;
    switch (bound.field->kind) {
    case FieldKind::Text:
        static_cast<oAllPurposeBox*>(bound.widget)->SetText(b.getText());
        break;
    case FieldKind::Date:
    case FieldKind::Amount:
        static_cast<ValidatedTextBox*>(bound.widget)->SetText(b.getText());
        break;
    case FieldKind::Tick:
        // Raises the box's Click as a user's click would, so the exclusive rule runs here too.
        static_cast<oCheckBox*>(bound.widget)->SetChecked(b.getFlag());
        break;
    case FieldKind::Choice: {
        auto* list = static_cast<QComboBox*>(bound.widget);
        const std::int32_t index = b.getCount();
        bound.loadedIndex = index;
        // A stored index outside -1 to count - 1 shows no selection. For example, 7 with five
        // entries shows none, and Store writes 7 back unless the user picks an entry.
        list->setCurrentIndex(index >= -1 && index < list->count() ? index : -1);
        break;
    }
    case FieldKind::Command:
        break;
    }
}

void SectionEditor::Store(const BoundControl& bound) const {
    const FieldBinding& b = bound.field->binding;
    switch (bound.field->kind) {
    case FieldKind::Text:
        b.setText(static_cast<oAllPurposeBox*>(bound.widget)->Text());
        break;
    case FieldKind::Date:
    case FieldKind::Amount: {
        auto* box = static_cast<ValidatedTextBox*>(bound.widget);
        // While KeepsStoredValue reports true for the box, the record keeps its value.
        if (!KeepsStoredValue(*box))
            b.setText(box->Text());
        break;
    }
    case FieldKind::Tick:
        b.setFlag(static_cast<oCheckBox*>(bound.widget)->Checked());
        break;
    case FieldKind::Choice: {
        const int index = static_cast<QComboBox*>(bound.widget)->currentIndex();
        // -1, meaning nothing selected, stores the value that Load read.
        b.setCount(index >= 0 ? index : bound.loadedIndex);
        break;
    }
    case FieldKind::Command:
        break;
    }
}

bool SectionEditor::FieldsValid() const {
    // Only date and amount boxes are checked. Text, ticks and lists are stored as they are.
    std::vector<ValidatedTextBox*> boxes;
    for (const BoundControl& bound : m_controls) {
        if (bound.field->kind == FieldKind::Date || bound.field->kind == FieldKind::Amount)
            boxes.push_back(static_cast<ValidatedTextBox*>(bound.widget));
    }
    return BoxesValid(boxes);
}

void SectionEditor::SaveSection() {
    // Every field is written back, whether it changed or not.
    for (const BoundControl& bound : m_controls)
        Store(bound);
}

void SectionEditor::cmdSave_Click() {
    // A date or amount its box refuses is never stored.
    if (!FieldsValid())
        return;
    SaveSection();
    accept();
}

void SectionEditor::cmdCancel_Click() {
    reject();
}

void SectionEditor::mnuSave_Click() {
    SaveClaimFromWindow();
}

void SectionEditor::Leave(NavigationDirection direction) {
    if (!FieldsValid())
        return;
    SaveSection();
    // ChainTarget gets true for Next and false for Previous.
    const QString target = ChainTarget(m_spec.key, direction == NavigationDirection::Next);
    // A form type the chain does not know leaves the window open, its fields stored.
    if (target.isEmpty())
        return;
    // Read by OpenSectionEditor through NextKey after the window closes.
    m_nextKey = target;
    accept();
}

QString OpenSectionEditor(const SectionEditorSpec& spec) {
    SectionEditor editor(spec);
    // Loads the record after the constructor has built and linked every control.
    editor.Initialise();
    ShowModal(editor);
    // m_nextKey is set only by Leave, so after Save, Cancel or the close box it keeps its initial
    // value.
    return editor.NextKey();
}

} // namespace qx3
