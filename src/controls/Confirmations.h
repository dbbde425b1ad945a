#pragma once
// The checks around saving, cancelling and deleting in the item dialogs and list windows.
#include <QList>
#include <QString>

class QWidget;

namespace qx3 {

// The text a field shows: its "Text" property when it has one (the program's own boxes), else
// the text of a line edit, text edit or combo box. Any other widget reads as empty, so a
// required field that cannot be read is never passed as filled.
QString TextOf(const QWidget* control);

// False, after the required-fields message, at the first control whose text is exactly empty
// (a text of spaces is not); True when none is. The rest are not examined.
bool CheckForBlanks(const QList<QWidget*>& controls);

// Asks "Are you sure you wish to delete this <kind>?" ("... the selected <kind>?" with
// selected); True only for Yes.
bool ConfirmDelete(const QString& kind, bool selected = false);

// The hook every dialog's Cancel passes through; nothing needs confirming, so always True.
bool ConfirmCancelEdit(const QString& kind, const QString& other = QString());

} // namespace qx3
