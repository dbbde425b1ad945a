#include "oCheckBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>

#include "DevicePixels.h"
#include "Units.h"

namespace qx3 {
namespace {
constexpr int kTickTwips = 200;
constexpr std::uint32_t kOutline = 0x333333;
constexpr std::uint32_t kDisabledOutline = 0xA0A0A0;
constexpr std::uint32_t kDisabledFill = 0xF0F0F0;

QColor Outline(bool enabled) { return ColourFromBGR(enabled ? kOutline : kDisabledOutline); }

// The tick box draws itself: a dark one-pixel square on white with a tick, whole at its 200
// twips whatever the widget style's own indicator would need.
class PlainTickBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool on = isEnabled();
        const QRect square = rect().adjusted(0, 0, -1, -1);
        p.fillRect(rect(), ColourFromBGR(on ? 0xFFFFFF : kDisabledFill));
        PaintBorder(p, rect(), Outline(on));
        if (!isChecked())
            return;
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ColourFromBGR(on ? 0x000000 : kDisabledOutline), 2.0);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const QRectF inner = QRectF(square).adjusted(2.5, 2.5, -2.5, -2.5);
        const QPointF tick[] = {{inner.left(), inner.center().y()},
                                {inner.left() + inner.width() * 0.38, inner.bottom()},
                                {inner.right(), inner.top()}};
        p.drawPolyline(tick, 3);
    }
    // The whole square answers a click, not only where a style would put its indicator.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
} // namespace

oCheckBox::oCheckBox(QWidget* parent) : QWidget(parent) {
    m_chkCheck = new PlainTickBox(this);
    m_chkCheck->setObjectName(QStringLiteral("chkCheck"));
    const int side = TwipsToPixels(kTickTwips);
    m_chkCheck->setFixedSize(side, side);
    m_chkCheck->setAutoFillBackground(true);
    QPalette palette = m_chkCheck->palette();
    palette.setColor(QPalette::Window, ColourFromBGR(0xFFFFFF));
    m_chkCheck->setPalette(palette);
    m_chkCheck->installEventFilter(this);
    setAutoFillBackground(true);
    SetFrame(kRestColour);
    setFocusProxy(m_chkCheck);
    setFocusPolicy(Qt::StrongFocus);
    // The frame is exactly one pixel round the tick box, whatever size a host asks for.
    setFixedSize(side + 2, side + 2);
    m_chkCheck->move(1, 1);
    connect(m_chkCheck, &QCheckBox::toggled, this, [this](bool) { emit Click(Checked()); });
}

bool oCheckBox::Enabled() const { return m_chkCheck->isEnabled(); }

void oCheckBox::SetEnabled(bool enabled) {
    setEnabled(enabled);
    m_chkCheck->setEnabled(enabled);
}

bool oCheckBox::Checked() const { return m_chkCheck->isChecked(); }

void oCheckBox::SetChecked(bool checked) { m_chkCheck->setChecked(checked); }

QColor oCheckBox::OutlineColour() const { return Outline(m_chkCheck->isEnabled()); }

QColor oCheckBox::FrameColour() const { return palette().color(QPalette::Window); }

void oCheckBox::SetFrame(std::uint32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ColourFromBGR(bgr));
    setPalette(p);
}

bool oCheckBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chkCheck) {
        if (event->type() == QEvent::FocusIn)
            SetFrame(kFocusColour);
        else if (event->type() == QEvent::FocusOut)
            SetFrame(kRestColour);
    }
    return QWidget::eventFilter(watched, event);
}

void oCheckBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_chkCheck->move(1, 1);
}

} // namespace qx3
