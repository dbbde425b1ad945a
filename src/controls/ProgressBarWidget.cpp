/*
 * Keeps the bar's maximum, value and text, and each setter stores its value and then calls Show,
 * which repaints at once while the widget is visible. The paint draws a top-to-bottom gradient
 * background, then a second gradient over the filled share from the left edge, then the text
 * centred over both.
 */
#include "ProgressBarWidget.h"

#include <QPainter>

#include <algorithm>

#include "Units.h"

namespace qx3 {

ProgressBarWidget::ProgressBarWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pbProgress"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(6.75);
    setFont(font);
}

void ProgressBarWidget::SetMax(long max) {
    m_max = max;
    Show();
}

void ProgressBarWidget::SetValue(long value) {
    m_value = value;
    Show();
}

void ProgressBarWidget::SetText(const QString& text) {
    m_text = text;
    Show();
}

// A maximum of zero or less gives an empty bar instead of a division by zero; the clamp keeps a
// negative value at 0 and a value above the maximum at a full bar (150 of 100 gives 1.0).
double ProgressBarWidget::Fraction() const {
    if (m_max <= 0)
        return 0.0;
    return std::clamp(static_cast<double>(m_value) / static_cast<double>(m_max), 0.0, 1.0);
}

// A hidden bar is not painted here; its next paint event draws whatever was stored last.
void ProgressBarWidget::Show() {
    if (isVisible())
        repaint();
}

void ProgressBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    QLinearGradient back(all.topLeft(), all.bottomLeft());
    back.setColorAt(0, ColourFromBGR(0xF4F4F4));
    back.setColorAt(1, ColourFromBGR(0xE2E2E2));
    painter.fillRect(all, back);
    // Rounded to the nearest pixel: a fraction of 0.25 on a 201-pixel bar gives 50.25 + 0.5,
    // truncated to 50.
    const int filled = static_cast<int>(Fraction() * all.width() + 0.5);
    if (filled > 0) {
        QLinearGradient bar(all.topLeft(), all.bottomLeft());
        bar.setColorAt(0, ColourFromBGR(0xE8C8E9));
        bar.setColorAt(1, ColourFromBGR(kAccentColour));
        painter.fillRect(QRect(0, 0, filled, all.height()), bar);
    }
    if (!m_text.isEmpty()) {
        painter.setPen(ColourFromBGR(0x666666));
        painter.drawText(all, Qt::AlignCenter, m_text);
    }
}

} // namespace qx3
