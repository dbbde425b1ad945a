#pragma once
// A section editor described as data: the window's titles and size, and its fields in the order
// of the record's properties. Each field names its control, its label, its kind and the record
// property it edits; the editor base builds the widgets and copies the values from this table.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ClaimSession.h"
#include "clsQX3Form.h"

namespace qx3 {

enum class FieldKind {
    Text,    // oAllPurposeBox
    Date,    // oDateBox without its tick box
    Amount,  // oDecimalBox
    Tick,    // oCheckBox
    Choice,  // a drop-down list from which the user can only choose
    Command, // a button of the editor's own; bound to no property
};

class SectionEditor;

// How a field reaches its record property. The record is fetched afresh from the current claim
// for every read and write: an editor never keeps it.
struct FieldBinding {
    std::function<QString()> getText;
    std::function<void(const QString&)> setText;
    std::function<bool()> getFlag;
    std::function<void(bool)> setFlag;
    std::function<std::int32_t()> getCount;
    std::function<void(std::int32_t)> setCount;
};

// The properties of one section record, reached through the claim's accessor for it.
template <class R> class SectionOf {
public:
    using Accessor = std::shared_ptr<R> (clsQX3Form::*)() const;
    explicit SectionOf(Accessor accessor) : m_accessor(accessor) {}

    FieldBinding Bind(std::string (R::*get)() const, void (R::*set)(std::string_view)) const {
        const Accessor a = m_accessor;
        FieldBinding b;
        b.getText = [a, get] { return QString::fromStdString((Record(a).*get)()); };
        b.setText = [a, set](const QString& v) { (Record(a).*set)(v.toStdString()); };
        return b;
    }
    FieldBinding Bind(bool (R::*get)() const, void (R::*set)(bool)) const {
        const Accessor a = m_accessor;
        FieldBinding b;
        b.getFlag = [a, get] { return (Record(a).*get)(); };
        b.setFlag = [a, set](bool v) { (Record(a).*set)(v); };
        return b;
    }
    FieldBinding Bind(std::int32_t (R::*get)() const, void (R::*set)(std::int32_t)) const {
        const Accessor a = m_accessor;
        FieldBinding b;
        b.getCount = [a, get] { return (Record(a).*get)(); };
        b.setCount = [a, set](std::int32_t v) { (Record(a).*set)(v); };
        return b;
    }

private:
    static R& Record(Accessor a) { return *(CurrentClaim().*a)(); }

    Accessor m_accessor;
};

// One row of an editor's table. Built with the kind's function below and refined with the
// chained setters, so a field is one line of its editor's table.
struct SectionField {
    QString control; // the control's object name ("txtSurname")
    QString label;   // the label beside (or above) the control; "Yes:" and "No:" for pairs
    FieldKind kind = FieldKind::Text;
    FieldBinding binding;

    // Text boxes.
    int allowance = 0;
    bool multiLine = false;
    bool spellCheck = false;
    bool overRun = false;
    int lines = 1; // the height of a multi-line box, in lines of text

    // Choice lists: the entries, in order; the record stores the chosen entry's 0-based index.
    std::function<QStringList()> options;

    // Ticks that untick one another: ticking one unticks the rest of its group.
    QString exclusiveGroup;

    // Command buttons: what a click does (the label is the button's caption).
    std::function<void(SectionEditor&)> command;

    // Layout. Fields of the same row stand side by side, left to right. The fields with a column
    // (0 the leftmost) stand in one block of columns, placed where the first of them comes in
    // the table; the others take the frame's whole width.
    int row = 0;
    int column = -1;
    bool labelAbove = false; // the label stands above the control, which takes the full width
    bool atRight = false;    // stands at the right of the other rows of its frame, top down
    QString question;        // a question that stands at the left of the row, before the field
    QString frame;           // the object name of the captioned frame the field stands in
    QString frameCaption;
    // The control the field follows in the focus order, where that is not the table's order.
    QString focusAfter;

    SectionField Allowance(int n) const {
        return With([n](SectionField& f) { f.allowance = n; });
    }
    SectionField MultiLine(int rows) const {
        return With([rows](SectionField& f) {
            f.multiLine = true;
            f.lines = rows;
        });
    }
    SectionField SpellCheck() const {
        return With([](SectionField& f) { f.spellCheck = true; });
    }
    SectionField OverRun() const {
        return With([](SectionField& f) { f.overRun = true; });
    }
    SectionField Row(int r) const {
        return With([r](SectionField& f) { f.row = r; });
    }
    SectionField Column(int c) const {
        return With([c](SectionField& f) { f.column = c; });
    }
    SectionField Above() const {
        return With([](SectionField& f) { f.labelAbove = true; });
    }
    SectionField AtRight() const {
        return With([](SectionField& f) { f.atRight = true; });
    }
    SectionField FocusAfter(QString previous) const {
        return With([&previous](SectionField& f) { f.focusAfter = std::move(previous); });
    }
    SectionField Question(QString q) const {
        return With([&q](SectionField& f) { f.question = std::move(q); });
    }
    SectionField Exclusive(QString group) const {
        return With([&group](SectionField& f) { f.exclusiveGroup = std::move(group); });
    }
    SectionField InFrame(QString name, QString caption) const {
        return With([&](SectionField& f) {
            f.frame = std::move(name);
            f.frameCaption = std::move(caption);
        });
    }

private:
    template <class F> SectionField With(F change) const {
        SectionField copy = *this;
        change(copy);
        return copy;
    }
};

inline SectionField TextField(QString control, QString label, FieldBinding binding) {
    SectionField f;
    f.control = std::move(control);
    f.label = std::move(label);
    f.kind = FieldKind::Text;
    f.binding = std::move(binding);
    return f;
}

inline SectionField DateField(QString control, QString label, FieldBinding binding) {
    SectionField f = TextField(std::move(control), std::move(label), std::move(binding));
    f.kind = FieldKind::Date;
    return f;
}

inline SectionField AmountField(QString control, QString label, FieldBinding binding) {
    SectionField f = TextField(std::move(control), std::move(label), std::move(binding));
    f.kind = FieldKind::Amount;
    return f;
}

inline SectionField TickField(QString control, QString label, FieldBinding binding) {
    SectionField f = TextField(std::move(control), std::move(label), std::move(binding));
    f.kind = FieldKind::Tick;
    return f;
}

inline SectionField ChoiceField(QString control, QString label, FieldBinding binding,
                                std::function<QStringList()> options) {
    SectionField f = TextField(std::move(control), std::move(label), std::move(binding));
    f.kind = FieldKind::Choice;
    f.options = std::move(options);
    return f;
}

// A button that stands among the fields, in its place in the focus order.
inline SectionField CommandField(QString control, QString caption,
                                 std::function<void(SectionEditor&)> command) {
    SectionField f;
    f.control = std::move(control);
    f.label = std::move(caption);
    f.kind = FieldKind::Command;
    f.command = std::move(command);
    return f;
}

// One section editor.
struct SectionEditorSpec {
    QString name;          // the window's name ("frmClientDetails"), as the log shows it
    QString key;           // the sub-section key that opens it ("Client Details")
    QString title;         // the window caption after "Tolvex QX3 : "
    QString headerCaption; // the header's big title
    QString subCaption;    // the header's one-line instruction
    QString frameCaption;  // the main frame's caption
    int iconGroup = 12;
    int widthTwips = 0; // the client area below the menu bar
    int heightTwips = 0;
    bool saveShortcut = true; // File > Save answers Ctrl+S
    bool cancelBeforeSwitcher =
        false;                  // focus: Save, Cancel, switcher (else Save, switcher, Cancel)
    bool columnDivider = false; // a thin grey line between columns of fields
    // How the columns share the frame's width, one factor per column; none: equal shares. A
    // column with factor 0 keeps the width its fields need.
    std::vector<int> columnStretch;
    // The drop-down lists take the right two thirds of the frame, their questions the left
    // third; the captioned frames stand in line with the lists.
    bool framesInLineWithLists = false;
    std::vector<SectionField> fields;
};

} // namespace qx3
