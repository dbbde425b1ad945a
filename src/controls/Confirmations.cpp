/*
 * Reads what the item dialogs' fields show and asks the required-fields and delete questions
 * through CustomMessage; cancelling asks nothing.
 */
#include "Confirmations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include "MessageBox.h"

namespace qx3 {

QString TextOf(const QWidget* control) {
    if (!control)
        return {};
    // An invalid QVariant means no such property, so only then are the widget classes tried; a
    // widget with its own "Text" property is read through it even if it is also a line edit.
    const QVariant text = control->property("Text");
    if (text.isValid())
        return text.toString();
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    return {};
}

bool CheckForBlanks(const QList<QWidget*>& controls) {
    for (const QWidget* control : controls) {
        // A null entry in the list also reads as empty, so it stops the check as a blank.
        if (TextOf(control).isEmpty()) {
            CustomMessage(QStringLiteral("Please complete all fields marked with a *"),
                          QStringLiteral("Required Fields"), mbOK, miNotice);
            return false;
        }
    }
    return true;
}

bool ConfirmDelete(const QString& kind, bool selected) {
    const QString opening = selected ? QStringLiteral("Are you sure you wish to delete the selected ")
                                     : QStringLiteral("Are you sure you wish to delete this ");
    // Any result but mrYes counts as a refusal.
    return CustomMessage(opening + kind + QStringLiteral("?"), QStringLiteral("Delete?"), mbYesNo,
                         miQuestion) == mrYes;
}

// Both arguments are ignored.
bool ConfirmCancelEdit(const QString&, const QString&) { return true; }

} // namespace qx3
