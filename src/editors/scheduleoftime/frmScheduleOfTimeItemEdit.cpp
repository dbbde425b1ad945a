#include "frmScheduleOfTimeItemEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include "Confirmations.h"
#include "FocusEntry.h"
#include "ValidatedTextBox.h"
#include "clsQX3Form.h"
#include "mdScheduleOfTimeCodesCollection.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oEnhancementsBox.h"
#include "oFeeEarnerCombo.h"
#include "oTimeBox.h"

namespace qx3 {
namespace {

using T = clsQX3ScheduleOfTimeItem;

ItemField<T> Custom(const char* name, const char* label, std::function<QWidget*(QWidget*)> make,
                    std::function<void(const T&, QWidget*)> load,
                    std::function<void(T&, QWidget*)> store) {
    return {{QString::fromLatin1(name), QString::fromLatin1(label), ItemFieldKind::Custom, false,
             std::move(make)},
            std::move(load),
            std::move(store)};
}

ItemDialogSpec<T> Spec() {
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmScheduleOfTimeItemEdit"),
                   QStringLiteral("Schedule of Time Item"),
                   QStringLiteral("Schedule of Time Item"),
                   QStringLiteral("Change a schedule of time item's settings"),
                   11,
                   QStringLiteral("Schedule of Time Item"),
                   QStringLiteral("Schedule of Time Item"),
                   7800,
                   6900};
    spec.fields = {
        Custom(
            "cmbFeeEarner", "Fee Earner:*",
            [](QWidget* parent) { return new oFeeEarnerCombo(parent); },
            [](const T& item, QWidget* w) {
                auto* picker = static_cast<oFeeEarnerCombo*>(w);
                const std::string link = item.FeeEarnerUniqueID();
                const auto feeEarner = CurrentClaim().FeeEarnerByUniqueID(link);
                // A link to no fee earner (a file edited by hand) shows no fee earner rather
                // than another one, whose rates would price the item.
                if (!feeEarner && !link.empty())
                    picker->SelectNone();
                else
                    picker->SetSelectedFeeEarner(feeEarner);
            },
            [](T& item, QWidget* w) {
                const auto* picker = static_cast<oFeeEarnerCombo*>(w);
                // A link that named no fee earner, and was not replaced by a choice, stays as it
                // was.
                if (!picker->SelectedFeeEarner())
                    return;
                item.SetFeeEarnerUniqueID(picker->SelectedFeeEarnerUniqueID());
            }),
        // Required, but checked by the dialog itself: unticked, the box reads as the no-date
        // value, never as empty.
        Custom(
            "txtDate", "Date:*",
            [](QWidget* parent) {
                auto* box = new oDateBox(parent);
                box->SetShowTickBox(true);
                return box;
            },
            [](const T& item, QWidget* w) {
                static_cast<oDateBox*>(w)->SetText(QString::fromStdString(item.dDate()));
            },
            [](T& item, QWidget* w) {
                item.SetdDate(static_cast<oDateBox*>(w)->Text().toStdString());
            }),
        Custom(
            "cmbCode", "Code:*",
            [](QWidget* parent) {
                auto* box = new QComboBox(parent);
                box->setEditable(true);
                box->setInsertPolicy(QComboBox::NoInsert);
                // The box holds what the clerk typed: an editable drop-down's own completer
                // would fill in the first code starting with it ("d" becoming DAF), and the
                // code decides the item's column.
                box->setCompleter(nullptr);
                box->addItems(ScheduleOfTimeCodesCollection());
                box->setCurrentText(kNewItemCode);
                return box;
            },
            [](const T& item, QWidget* w) {
                static_cast<QComboBox*>(w)->setCurrentText(QString::fromStdString(item.Code()));
            },
            [](T& item, QWidget* w) {
                item.SetCode(static_cast<QComboBox*>(w)->currentText().toStdString());
            }),
        Custom(
            "txtDescription", "Description:",
            [](QWidget* parent) {
                auto* box = new oAllPurposeBox(parent);
                box->SetSpellCheck(true);
                box->SetAllowReplacements(true);
                box->SetCharacterAllowance(0);
                return box;
            },
            [](const T& item, QWidget* w) {
                ItemDialogBase::SetValue(w, QString::fromStdString(item.Description()));
            },
            [](T& item, QWidget* w) {
                item.SetDescription(ItemDialogBase::ValueOf(w).toStdString());
            }),
        Custom(
            "txtTime", "Time:*", [](QWidget* parent) { return new oTimeBox(parent); },
            [](const T& item, QWidget* w) {
                static_cast<oTimeBox*>(w)->SetText(QString::fromStdString(item.TTime()));
            },
            [](T& item, QWidget* w) {
                item.SetTTime(static_cast<oTimeBox*>(w)->Text().toStdString());
            }),
        ItemField<T>::Flag(QStringLiteral("chkAdvocacy"), QStringLiteral("Advocacy:"), &T::Advocacy,
                           &T::SetAdvocacy),
        ItemField<T>::Flag(QStringLiteral("chkCounsel"), QStringLiteral("Counsel:"), &T::Counsel,
                           &T::SetCounsel),
        ItemField<T>::Flag(QStringLiteral("chkTravel"), QStringLiteral("Travel:"), &T::Travel,
                           &T::SetTravel),
        ItemField<T>::Flag(QStringLiteral("chkWaiting"), QStringLiteral("Waiting:"), &T::Waiting,
                           &T::SetWaiting),
        ItemField<T>::Flag(QStringLiteral("chkUseHourlyRate"), QStringLiteral("Use Hourly Rate:"),
                           &T::UseHourlyRate, &T::SetUseHourlyRate),
        Custom(
            "oEnhancement", "", [](QWidget* parent) { return new oEnhancementsBox(parent); },
            [](const T& item, QWidget* w) {
                auto* picker = static_cast<oEnhancementsBox*>(w);
                picker->SetIncludeInEnhancements(item.IncludeInEnhancements());
                picker->SetEnhancementUniqueID(item.EnhancementUniqueID());
            },
            [](T& item, QWidget* w) {
                const auto* picker = static_cast<const oEnhancementsBox*>(w);
                item.SetIncludeInEnhancements(picker->IncludeInEnhancements());
                item.SetEnhancementUniqueID(picker->EnhancementUniqueID());
            }),
    };
    spec.add = [](clsQX3Form& claim) { return claim.AddScheduleOfTimeItem(); };
    return spec;
}

// Ticking one of the boxes unticks the others; unticking changes nothing else.
void MakeExclusive(const std::vector<oCheckBox*>& boxes) {
    for (oCheckBox* box : boxes)
        QObject::connect(box, &oCheckBox::Click, box, [box, boxes](bool ticked) {
            if (!ticked)
                return;
            for (oCheckBox* other : boxes)
                if (other != box)
                    other->SetChecked(false);
        });
}

// The code box itself, or its own list while it drops down (a window of its own).
bool InCodeBox(const QComboBox& code, const QWidget* widget) {
    if (widget == &code || code.isAncestorOf(widget))
        return true;
    const QWidget* list = code.view();
    return list && (widget == list || widget->window() == list->window());
}

// The code as the list writes it. Written only when it differs, so a code typed in capitals
// keeps its caret.
void UpperCase(QComboBox& code) {
    const QString upper = code.currentText().toUpper();
    if (upper != code.currentText())
        code.setCurrentText(upper);
}

} // namespace

frmScheduleOfTimeItemEdit::frmScheduleOfTimeItemEdit()
    : ItemDialogOf<clsQX3ScheduleOfTimeItem>(Spec()) {
    oCheckBox* advocacy = Check("chkAdvocacy");
    oCheckBox* hourly = Check("chkUseHourlyRate");
    hourly->SetEnabled(false);
    connect(advocacy, &oCheckBox::Click, this, [hourly](bool ticked) {
        hourly->SetEnabled(ticked);
        if (!ticked)
            hourly->SetChecked(false);
    });
    MakeExclusive({Check("chkCounsel"), Check("chkTravel"), Check("chkWaiting")});

    cmbCode()->installEventFilter(this);
    if (QLineEdit* edit = cmbCode()->lineEdit()) {
        edit->installEventFilter(this);
        // Like the validated boxes, the code is selected whole as the box is entered.
        SelectAllOnEntry(cmbCode(), edit);
    }
}

oFeeEarnerCombo* frmScheduleOfTimeItemEdit::cmbFeeEarner() const {
    return static_cast<oFeeEarnerCombo*>(Field(QStringLiteral("cmbFeeEarner")));
}
oDateBox* frmScheduleOfTimeItemEdit::txtDate() const {
    return static_cast<oDateBox*>(Field(QStringLiteral("txtDate")));
}
QComboBox* frmScheduleOfTimeItemEdit::cmbCode() const {
    return static_cast<QComboBox*>(Field(QStringLiteral("cmbCode")));
}
oTimeBox* frmScheduleOfTimeItemEdit::txtTime() const {
    return static_cast<oTimeBox*>(Field(QStringLiteral("txtTime")));
}
oCheckBox* frmScheduleOfTimeItemEdit::Check(const char* name) const {
    return static_cast<oCheckBox*>(Field(QString::fromLatin1(name)));
}
oEnhancementsBox* frmScheduleOfTimeItemEdit::oEnhancement() const {
    return static_cast<oEnhancementsBox*>(Field(QStringLiteral("oEnhancement")));
}

bool frmScheduleOfTimeItemEdit::CheckCode() {
    QComboBox* code = cmbCode();
    UpperCase(*code);
    if (ScheduleOfTimeCodeIsValid(code->currentText()))
        return true;
    code->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmScheduleOfTimeItemEdit::FieldsAcceptable() {
    if (!CheckForBlanks({txtDate()}))
        return false;
    // A date, code or time the user never left the box of is checked here: Save must not write
    // one that the box would have refused.
    return BoxesValid({txtDate()}) && CheckCode() && BoxesValid({txtTime()});
}

bool frmScheduleOfTimeItemEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbCode() && event->type() == QEvent::FocusOut) {
        // Opening the list, another window or the menu bar taking over is not leaving the box;
        // the focus going on from there to another control is.
        if (FocusLent(static_cast<QFocusEvent*>(event)->reason()))
            WatchLentFocus(cmbCode(), [this](QWidget* goingTo) { CodeLeft(goingTo); });
        else
            CodeLeft(QApplication::focusWidget());
    }
    return ItemDialogOf<clsQX3ScheduleOfTimeItem>::eventFilter(watched, event);
}

void frmScheduleOfTimeItemEdit::CodeLeft(QWidget* goingTo) {
    QComboBox* code = cmbCode();
    if (goingTo && InCodeBox(*code, goingTo))
        return;
    UpperCase(*code);
    // Save checks the code itself, and Cancel writes nothing: leaving for either is no reason to
    // hold the user in the box.
    if (!goingTo || goingTo == cmdSave() || goingTo == cmdCancel() || m_codeCheckPending)
        return;
    // Checked once the focus has settled: by then a drop-down taken by a click has opened its
    // list, which holds the focus. The check is skipped only when the user has come back to the
    // box or gone on to Save or Cancel.
    m_codeCheckPending = true;
    QTimer::singleShot(0, this, [this, code] {
        m_codeCheckPending = false;
        QWidget* now = QApplication::focusWidget();
        if (!isVisible() || !now || InCodeBox(*code, now) || now == cmdSave() ||
            now == cmdCancel())
            return;
        if (ScheduleOfTimeCodesCollection().contains(code->currentText()))
            return;
        // The list a drop-down opened closes before the user is told and sent back.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            activateWindow();
        }
        if (ScheduleOfTimeCodeIsValid(code->currentText()))
            return;
        code->setFocus(Qt::OtherFocusReason);
        // A closing list hands the focus back to its drop-down once it has gone.
        QTimer::singleShot(0, code, [code] { code->setFocus(Qt::OtherFocusReason); });
    });
}

} // namespace qx3
