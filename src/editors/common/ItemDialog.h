#pragma once
// The dialog that edits one item of a claim list, described by data: its header, its frame and a
// table of fields, each with its control kind, its label, whether it is required, and how it is
// read from and written to the item. Nothing reaches the item before Save; Save refuses while a
// required field is empty, a priced box holds text that is not a number or a date box text that
// is not a date, and only then asks the claim for a new item (when there is none yet) and writes
// the fields in table order. A box the user cannot edit never refuses Save.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ClaimSession.h"
#include "QX3Dialog.h"


namespace qx3 {

class clsQX3Form;
class oCustomButton;
class oFrame;
class oHeaderBar;

// The window settings every list window and item dialog shares: caption "Tolvex QX3 : <title>",
// white, Tahoma, a fixed client area given in twips.
void ApplyListEditorLook(QDialog& dialog, const QString& title, int widthTwips, int heightTwips);

enum class ItemFieldKind {
    Text,   // single-line general text box, no spell checking, no allowance
    Check,  // tick box
    Amount, // amount, rate or percentage box ("0.00")
    Count,  // whole-number box ("0")
    Date,   // date box without its tick box
    Custom, // a control the field makes itself
};

// A field as the window builds it.
struct ItemFieldLayout {
    QString name;  // the control's object name, e.g. "txtName"
    QString label; // e.g. "Name:*"
    ItemFieldKind kind = ItemFieldKind::Text;
    bool required = false;
    // Custom fields only: makes the control.
    std::function<QWidget*(QWidget* parent)> make;
    // Text fields: the counter of remaining characters (0 none) and spell checking.
    int allowance = 0;
    bool spellCheck = false;
    // A dialog whose fields have rows stands them in two columns, labels right-aligned before
    // their controls; a wide field's control runs across both. Without rows every field has a
    // row of its own.
    int row = -1;
    int column = 0;
    bool wide = false;
};

struct ItemDialogLayout {
    QString name;          // "frmCounselEdit"
    QString title;         // "Counsel"
    QString headerCaption; // "Counsel"
    QString subCaption;
    int iconGroup = 0;
    QString frameCaption;
    QString kind; // the kind word passed to the cancel hook
    int widthTwips = 5790;
    int heightTwips = 3255;
};

class ItemDialogBase : public QX3Dialog {
    Q_OBJECT
public:
    // The control of a field by its object name; nothing for another name.
    QWidget* Field(const QString& name) const;
    QWidget* FieldAt(std::size_t i) const { return m_fields[i]; }
    oCustomButton* cmdSave() const { return m_cmdSave; }
    oCustomButton* cmdCancel() const { return m_cmdCancel; }
    const QString& Kind() const { return m_kind; }
    // True once Save has written the item.
    bool Saved() const { return m_saved; }

    void Save();
    void Cancel();

    // The text shown by a text, amount or count control; "True"/"False" for a tick box.
    static QString ValueOf(const QWidget* control);
    static void SetValue(QWidget* control, const QString& value);
    // A box the user cannot edit holding a text its check refuses: Save leaves the item's value
    // as it is.
    static bool KeepsItemValue(QWidget* control);

protected:
    ItemDialogBase(const ItemDialogLayout& layout, const std::vector<ItemFieldLayout>& fields);

    virtual bool HasItem() const = 0;
    // Asks the claim for a new item and keeps it.
    virtual void CreateItem() = 0;
    // Copies every control into the item, in field order.
    virtual void StoreFields() = 0;
    // A dialog's own checks, run by Save after the required fields and the priced boxes;
    // false keeps the dialog open (the check has told the user and placed the focus).
    virtual bool FieldsAcceptable() { return true; }

private:
    // False, with the focus on the box, at the first priced box whose text is not a number or
    // date box whose text is not a date.
    bool PricedBoxesValid();

    std::vector<ItemFieldLayout> m_layouts;
    std::vector<QWidget*> m_fields;
    QString m_kind;
    oHeaderBar* m_header = nullptr;
    oFrame* m_frame = nullptr;
    oCustomButton* m_cmdSave = nullptr;
    oCustomButton* m_cmdCancel = nullptr;
    bool m_saved = false;
};

// A whole number from a count box; the box has been checked before Save writes it.
std::int32_t ItemFieldCount(const QWidget* control);

// One field of a dialog over items of class T, and the makers of the usual fields over the
// item's own accessors.
template <class T> struct ItemField {
    ItemFieldLayout layout;
    std::function<void(const T&, QWidget*)> load;
    std::function<void(T&, QWidget*)> store;

    // The field's place in a two-column dialog.
    ItemField At(int row, int column) const {
        ItemField copy = *this;
        copy.layout.row = row;
        copy.layout.column = column;
        return copy;
    }
    ItemField Wide(int row) const {
        ItemField copy = At(row, 0);
        copy.layout.wide = true;
        return copy;
    }

    // A text field with spell checking on and, when given, a character allowance.
    ItemField Spelled(int allowance = 0) const {
        ItemField copy = *this;
        copy.layout.spellCheck = true;
        copy.layout.allowance = allowance;
        return copy;
    }

    static ItemField Text(QString name, QString label, bool required, std::string (T::*get)() const,
                          void (T::*set)(std::string_view),
                          ItemFieldKind kind = ItemFieldKind::Text) {
        return {
            {std::move(name), std::move(label), kind, required, {}},
            [get](const T& item, QWidget* w) {
                ItemDialogBase::SetValue(w, QString::fromStdString((item.*get)()));
            },
            [set](T& item, QWidget* w) { (item.*set)(ItemDialogBase::ValueOf(w).toStdString()); }};
    }
    static ItemField Amount(QString name, QString label, std::string (T::*get)() const,
                            void (T::*set)(std::string_view)) {
        return Text(std::move(name), std::move(label), false, get, set, ItemFieldKind::Amount);
    }
    static ItemField Flag(QString name, QString label, bool (T::*get)() const,
                          void (T::*set)(bool)) {
        return {{std::move(name), std::move(label), ItemFieldKind::Check, false, {}},
                [get](const T& item, QWidget* w) {
                    ItemDialogBase::SetValue(w, (item.*get)() ? QStringLiteral("True")
                                                              : QStringLiteral("False"));
                },
                [set](T& item, QWidget* w) {
                    (item.*set)(ItemDialogBase::ValueOf(w) == QLatin1String("True"));
                }};
    }
    static ItemField Count(QString name, QString label, std::int32_t (T::*get)() const,
                           void (T::*set)(std::int32_t)) {
        return {{std::move(name), std::move(label), ItemFieldKind::Count, false, {}},
                [get](const T& item, QWidget* w) {
                    ItemDialogBase::SetValue(w, QString::number((item.*get)()));
                },
                [set](T& item, QWidget* w) { (item.*set)(ItemFieldCount(w)); }};
    }
};

template <class T> struct ItemDialogSpec {
    ItemDialogLayout layout;
    std::vector<ItemField<T>> fields;
    // The claim's add of this list (AddCounsel and its siblings).
    std::function<std::shared_ptr<T>(clsQX3Form&)> add;
};

template <class T> class ItemDialogOf : public ItemDialogBase {
public:
    explicit ItemDialogOf(ItemDialogSpec<T> spec)
        : ItemDialogBase(spec.layout, LayoutsOf(spec.fields)), m_spec(std::move(spec)) {}

    // Keeps the item (none: a new one on Save) and copies its fields into the controls.
    void Initialise(std::shared_ptr<T> item) {
        m_item = std::move(item);
        if (!m_item)
            return;
        for (std::size_t i = 0; i < m_spec.fields.size(); ++i)
            m_spec.fields[i].load(*m_item, FieldAt(i));
    }
    const std::shared_ptr<T>& Item() const { return m_item; }

protected:
    bool HasItem() const override { return m_item != nullptr; }
    void CreateItem() override { m_item = m_spec.add(CurrentClaim()); }
    void StoreFields() override {
        for (std::size_t i = 0; i < m_spec.fields.size(); ++i)
            if (!KeepsItemValue(FieldAt(i)))
                m_spec.fields[i].store(*m_item, FieldAt(i));
    }

private:
    static std::vector<ItemFieldLayout> LayoutsOf(const std::vector<ItemField<T>>& fields) {
        std::vector<ItemFieldLayout> out;
        out.reserve(fields.size());
        for (const auto& f : fields)
            out.push_back(f.layout);
        return out;
    }

    ItemDialogSpec<T> m_spec;
    std::shared_ptr<T> m_item;
};

} // namespace qx3
