#pragma once
// The frame of the program's text boxes, drawn by the boxes themselves in whole device pixels: a
// style's frame loses an edge at a fractional display scale. The text keeps the place it had
// inside a style's frame.
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdint>

class QPainter;

namespace qx3 {

// The fill of a box the user cannot change.
constexpr std::uint32_t kUneditableFill = 0xF0F0F0;

// A one-line text box with its frame; the frame takes the selection colour while it has the
// focus.
class FramedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FramedLineEdit(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A text box of several lines with its frame, drawn in the room the style keeps for its own
// (with the corner between two scroll bars); the text is the viewport's to paint.
class FramedPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent* event) override;
};

// A box that shows a text the user cannot type into looks it: filled grey, with no caret and no
// focus frame, as it never takes the focus. Its text can still be selected with the mouse.
void ShowAsLocked(QLineEdit& box);

// The frame's colour: grey, or with `showFocus` the selection colour while the box has the focus.
QColor TextBoxFrameColour(const QWidget& box, bool showFocus);
// The frame along the box's edges.
void PaintTextBoxFrame(QPainter& painter, const QWidget& box, bool showFocus);

} // namespace qx3
