#pragma once
// The text of a message box, shown whole however long it is: in a label while it fits the height
// the box may give it, else in a read-only view that scrolls, so that the box never grows past
// the screen and its buttons stay in sight. In both a word longer than a line breaks where it
// must.
#include <QRect>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace qx3 {

class WrappingLabel;

// The area of the screen of `owner` (the primary screen without one) that a message box may take;
// without any screen, 1600 by 600 pixels.
QRect MessageBoxScreenArea(const QWidget* owner);

class MessageText {
public:
    // Makes the label ("lblText") and the scrolling view ("txtLongText") on `parent`, both
    // hidden. The view takes the focus, so that it can be scrolled by keys: a box puts it after
    // its buttons in the tab order.
    explicit MessageText(QWidget* parent);

    // Shows `text` at `width` in a box on the screen of `owner` whose other parts take
    // `aroundText` of its height: in the label while the box stays within its share of the
    // screen, else in the view, as tall as that share leaves it and never under three lines. The
    // one shown takes that size, fixed, and is returned; the other is hidden and emptied.
    QWidget* Show(const QString& text, int width, int aroundText, const QWidget* owner);

    WrappingLabel* Label() const { return label_; }
    QPlainTextEdit* View() const { return view_; }

private:
    WrappingLabel* label_;
    QPlainTextEdit* view_;
};

} // namespace qx3
