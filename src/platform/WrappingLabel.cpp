#include "WrappingLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace qx3 {
namespace {

constexpr qreal kNoLimit = std::numeric_limits<qreal>::max();

// A text layout breaks lines at QChar::LineSeparator, not at "\n"; one character for another,
// so positions in the layout are positions in the text.
QString LayoutText(QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true); // tells layouts that the height follows the width
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

qreal WrappingLabel::LayOut(QTextLayout& layout, int width, qreal stopAt) {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && y <= stopAt;
         line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

QStringList WrappingLabel::Lines(int width) const {
    const QString shown = text();
    QTextLayout layout(LayoutText(shown), font(), this);
    LayOut(layout, width, kNoLimit);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << shown.mid(line.textStart(), line.textLength());
    }
    return lines;
}

bool WrappingLabel::TallerThan(const QString& text, int width, int height) const {
    // The start of a text is never taller than the whole, so a start already too tall settles
    // it without laying out the rest.
    for (qsizetype start = 8192;; start *= 8) {
        const bool whole = start >= text.size();
        QTextLayout layout(LayoutText(whole ? text : text.left(start)), font(), this);
        if (LayOut(layout, width, height) > height)
            return true;
        if (whole)
            return false;
    }
}

int WrappingLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    QTextLayout layout(LayoutText(text()), font(), this);
    const qreal height = LayOut(layout, width - margins.left() - margins.right(), kNoLimit);
    return static_cast<int>(std::ceil(height)) + margins.top() + margins.bottom();
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    const QRect area = contentsRect();
    QTextLayout layout(LayoutText(text()), font(), this);
    LayOut(layout, area.width(), area.height());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}

} // namespace qx3
