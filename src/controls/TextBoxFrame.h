#pragma once
// The frame of the program's text boxes, drawn by the boxes themselves in whole device pixels: a
// style's frame loses an edge at a fractional display scale. The text keeps the place it had
// inside a style's frame.
#include <QLineEdit>
#include <QPlainTextEdit>

class QPainter;

namespace qx3 {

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

// The frame's colour: grey, or with `showFocus` the selection colour while the box has the focus.
QColor TextBoxFrameColour(const QWidget& box, bool showFocus);
// The frame along the box's edges.
void PaintTextBoxFrame(QPainter& painter, const QWidget& box, bool showFocus);

} // namespace qx3
