#include "frmCorrespondences.h"

#include <QEvent>
#include <QLineEdit>

#include "Services.h"
#include "ValidatedTextBox.h"
#include "clsQX3Form.h"

namespace qx3 {
namespace {

ItemDialogSpec<clsQX3FeeEarner> Spec() {
    using T = clsQX3FeeEarner;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmCorrespondences"),
                   QStringLiteral("Correspondences"),
                   QStringLiteral("Correspondences"),
                   QStringLiteral("Calls, letters in and letters out"),
                   13,
                   QStringLiteral("Correspondences"),
                   QStringLiteral("Correspondences"),
                   6495,
                   3855};
    // No required-field check: an emptied count box reads "0". A box left holding text that
    // is no number refuses Save, as every count box of an item dialog does.
    spec.fields = {
        ItemField<T>::Count(QStringLiteral("txtCalls"), QStringLiteral("Calls:*"), &T::Calls,
                            &T::SetCalls),
        ItemField<T>::Count(QStringLiteral("txtLettersIn"), QStringLiteral("Letters In:*"),
                            &T::LettersIn, &T::SetLettersIn),
        ItemField<T>::Count(QStringLiteral("txtLettersOut"), QStringLiteral("Letters Out:*"),
                            &T::LettersOut, &T::SetLettersOut),
    };
    // The dialog only ever edits an existing fee earner.
    spec.add = [](clsQX3Form&) { return std::shared_ptr<T>(); };
    return spec;
}

} // namespace

frmCorrespondences::frmCorrespondences() : ItemDialogOf<clsQX3FeeEarner>(Spec()) {}

void frmCorrespondences::Initialise(std::shared_ptr<clsQX3FeeEarner> feeEarner, int focusIndex) {
    m_focusIndex = focusIndex >= 0 && focusIndex <= 2 ? focusIndex : 0;
    ItemDialogOf<clsQX3FeeEarner>::Initialise(std::move(feeEarner));
    FocusKeptBox();
}

void frmCorrespondences::FocusKeptBox() {
    QWidget* box = FieldAt(static_cast<std::size_t>(m_focusIndex));
    if (auto* validated = qobject_cast<ValidatedTextBox*>(box)) {
        validated->TextBox()->setFocus(Qt::OtherFocusReason);
        validated->TextBox()->selectAll();
    } else {
        box->setFocus(Qt::OtherFocusReason);
    }
}

bool frmCorrespondences::event(QEvent* event) {
    const bool handled = ItemDialogOf<clsQX3FeeEarner>::event(event);
    const bool cameBack = m_activatedBefore;
    if (event->type() == QEvent::WindowActivate) {
        // Every activation is logged as an opening, the user's return to it included.
        if (m_activatedBefore)
            Services().WriteLog(objectName().toStdString() + " Opened");
        m_activatedBefore = true;
    }
    // The dialog opens on the count chosen; the user coming back to it from another window
    // finds the focus, and what they were typing, where they left them.
    if (event->type() == QEvent::Show ||
        (event->type() == QEvent::WindowActivate && !cameBack))
        FocusKeptBox();
    return handled;
}

} // namespace qx3
