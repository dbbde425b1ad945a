#include "oCheckBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>

#include "DevicePixels.h"
#include "TextBoxFrame.h"
#include "Units.h"

namespace qx3 {
namespace {
constexpr int kTickTwips = 200;
constexpr std::uint32_t kOutline = 0x333333;
constexpr std::uint32_t kDisabledOutline = 0xA0A0A0;

QColor Outline(bool enabled) { return ColourFromBGR(enabled ? kOutline : kDisabledOutline); }

// The tick box draws its tick, whole at its 200 twips whatever the widget style's own indicator
// would need; the control round it draws the square and the frame.
class PlainTickBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!isChecked())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ColourFromBGR(isEnabled() ? 0x000000 : kDisabledOutline), 2.0);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const QRectF inner = QRectF(rect().adjusted(0, 0, -1, -1)).adjusted(2.5, 2.5, -2.5, -2.5);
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
    m_chkCheck->installEventFilter(this);
    SetFrame(kRestColour);
    setFocusProxy(m_chkCheck);
    setFocusPolicy(Qt::StrongFocus);
    // The frame is exactly one pixel round the tick box, whatever size a host asks for (see
    // resizeEvent).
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
    update();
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

void oCheckBox::paintEvent(QPaintEvent*) {
    // The frame one pixel round the tick box, then the square one pixel inside it, on white: both
    // drawn here in whole device pixels, so that each is an even line at any display scale, where
    // the tick box's own edges would fall one or two device pixels inside the frame.
    QPainter p(this);
    const DevicePixels pixels(p);
    const int line = pixels.Count(1);
    const QRect all = pixels.Of(m_chkCheck->geometry().adjusted(-1, -1, 1, 1));
    const bool on = m_chkCheck->isEnabled();
    pixels.Ring(all, FrameColour(), line);
    const QRect square = all.adjusted(line, line, -line, -line);
    pixels.Ring(square, Outline(on), line);
    pixels.Fill(square.adjusted(line, line, -line, -line),
                ColourFromBGR(on ? 0xFFFFFF : kUneditableFill));
}

void oCheckBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A host cannot make the control larger: in a larger area the tick box would sit at its top
    // left, out of line with the label and the field beside it.
    const QSize own = m_chkCheck->size() + QSize(2, 2);
    if (size() != own || minimumSize() != own || maximumSize() != own)
        setFixedSize(own);
    m_chkCheck->move(1, 1);
}

} // namespace qx3
