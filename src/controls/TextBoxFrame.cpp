/*
 * Draws the text boxes' frames in the boxes themselves. The line edit turns the style's frame off
 * but keeps the style's frame width as text margins, then paints its own frame over its normal
 * painting. The plain text edit takes over only its own paint events, filling with the Base brush
 * and framing without a focus colour. Both frames go through PaintTextBoxFrame, which takes its
 * colour from TextBoxFrameColour.
 */
#include "TextBoxFrame.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "DevicePixels.h"
#include "Units.h"

namespace qx3 {
namespace {

constexpr std::uint32_t kFrameColour = 0xB6B6B6;

// Where a style's frame would put the text.
int StyleFrameWidth(const QWidget& box) {
    return box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
}

} // namespace

FramedLineEdit::FramedLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setFrame(false);
    // The margins equal the style's frame width, so the text sits where it would inside the
    // style's own frame.
    const int margin = StyleFrameWidth(*this);
    setTextMargins(margin, 0, margin, 0);
}

void FramedLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    PaintTextBoxFrame(painter, *this, true);
}

bool FramedPlainTextEdit::event(QEvent* event) {
    if (event->type() != QEvent::Paint)
        return QPlainTextEdit::event(event);
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Base));
    PaintTextBoxFrame(painter, *this, false);
    // Returning true keeps the base class from painting this widget; the viewport is a widget of
    // its own, so its events never come here and it still paints the text.
    return true;
}

void ShowAsLocked(QLineEdit& box) {
    box.setReadOnly(true);
    box.setFocusPolicy(Qt::NoFocus);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, ColourFromBGR(kUneditableFill));
    box.setPalette(palette);
}

QColor TextBoxFrameColour(const QWidget& box, bool showFocus) {
    if (showFocus && box.hasFocus())
        return box.palette().color(QPalette::Highlight).darker(125).toRgb();
    return ColourFromBGR(kFrameColour);
}

void PaintTextBoxFrame(QPainter& painter, const QWidget& box, bool showFocus) {
    PaintBorder(painter, box.rect(), TextBoxFrameColour(box, showFocus));
}

} // namespace qx3
