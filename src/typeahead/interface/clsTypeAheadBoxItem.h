#pragma once
// One suggestion of a type-ahead box. Header-only on purpose: a host receives items without
// linking the library that made them.
#include <QString>
#include <QtGlobal>

namespace Nimbletype {

class clsTypeAheadBoxItem {
public:
    // What is matched, and what the text box receives when the item is chosen.
    const QString& Text() const { return m_text; }
    void SetText(const QString& sVal) { m_text = sVal; }

    // An optional second line under the text; empty means no second line.
    const QString& Description() const { return m_description; }
    void SetDescription(const QString& sVal) { m_description = sVal; }

    // The caller's own value, never interpreted.
    qint32 ItemData() const { return m_itemData; }
    void SetItemData(qint32 lVal) { m_itemData = lVal; }

private:
    QString m_text;
    QString m_description;
    qint32 m_itemData = 0;
};

} // namespace Nimbletype
