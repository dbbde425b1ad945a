#include "oCheckBox.h"

#include <QCheckBox>
#include <QEvent>

#include "Units.h"

namespace qx3 {
namespace {
constexpr int kTickTwips = 200;
}

oCheckBox::oCheckBox(QWidget* parent) : QWidget(parent) {
    m_chkCheck = new QCheckBox(this);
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
