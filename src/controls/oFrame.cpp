/*
 * Paints the frame's background and border itself and lays out three child labels over it: the
 * caption, a pale copy of it one pixel down and right as its shadow, and the chevron glyph. All
 * three let mouse events through, so the frame's own handlers decide clicks. A left release inside
 * the frame emits Click, then LabelClick when the release fell on the caption. Layout emits Resize
 * each time it runs, before placing the children, and it runs at construction, on every resize and
 * whenever the glyph is shown or hidden.
 */
#include "oFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "DevicePixels.h"
#include "Fonts.h"
#include "Units.h"

namespace qx3 {

namespace {

constexpr std::uint32_t kShadowColour = 0xEEEEEE;
constexpr int kGlyphSize = 17;

QFont CaptionFont() {
    return TrebuchetFont(9.75);
}

void SetTextColour(QLabel& label, std::uint32_t bgr) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ColourFromBGR(bgr));
    label.setPalette(palette);
}

// The glyph: a small chevron, dark purple pointing down when open, pale pointing right when
// closed.
QPixmap DrawGlyph(bool expanded) {
    // The glyph is drawn into a transparent 17-pixel square and shown through a label of the same
    // fixed size.
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(expanded ? ColourFromBGR(0x4A0A4B) : ColourFromBGR(0xD8B8D9), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    // The open chevron runs from (4,6) through (8.5,11) to (13,6); the closed one is the same
    // stroke mirrored across the diagonal.
    if (expanded) {
        path.moveTo(4, 6);
        path.lineTo(8.5, 11);
        path.lineTo(13, 6);
    } else {
        path.moveTo(6, 4);
        path.lineTo(11, 8.5);
        path.lineTo(6, 13);
    }
    painter.drawPath(path);
    return pixmap;
}

} // namespace

oFrame::oFrame(QWidget* parent) : QWidget(parent) {
    // The shadow label is created before the caption, so the caption stacks above it and covers
    // all but its offset edge.
    shadow_ = new QLabel(this);
    shadow_->setObjectName(QStringLiteral("lblShadow"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("lblCaption"));
    for (QLabel* label : {shadow_, caption_}) {
        label->setFont(CaptionFont());
        label->setAttribute(Qt::WA_TranslucentBackground);
        // Clicks on the caption are the frame's to report.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SetTextColour(*shadow_, kShadowColour);
    SetTextColour(*caption_, captionColour_);
    glyph_ = new QLabel(this);
    glyph_->setObjectName(QStringLiteral("pctExpandedCollapsed"));
    glyph_->setFixedSize(kGlyphSize, kGlyphSize);
    glyph_->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph_->hide();
    setMouseTracking(true);
    // Both labels start out as just the two padding spaces, sized to them.
    SetCaption(QString());
    SetExpanded(false);
    Layout();
}

QString oFrame::Caption() const { return caption_->text().trimmed(); }

void oFrame::SetCaption(const QString& caption) {
    // Caption() trims the result, so any spaces the caller put at either end are lost along with
    // the padding. adjustSize matters because the labels sit outside any layout, and their
    // geometry is what the hit tests read.
    const QString shown = QLatin1Char(' ') + caption + QLatin1Char(' ');
    for (QLabel* label : {shadow_, caption_}) {
        label->setText(shown);
        label->adjustSize();
    }
}

void oFrame::SetShowExpandCollapseIcon(bool show) {
    showIcon_ = show;
    glyph_->setVisible(show);
    Layout();
}

void oFrame::SetExpanded(bool expanded) {
    expanded_ = expanded;
    glyph_->setPixmap(DrawGlyph(expanded));
}

void oFrame::SetBackColour(std::uint32_t bgr) {
    backColour_ = bgr;
    update();
}

void oFrame::SetCaptionColour(std::uint32_t bgr) {
    captionColour_ = bgr;
    SetTextColour(*caption_, bgr);
}

void oFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColourFromBGR(backColour_));
    // One pixel on the left, top and right; three along the bottom, the shadow.
    const DevicePixels pixels(painter);
    const int line = pixels.Count(1);
    pixels.Ring(pixels.Of(rect()), ColourFromBGR(kBorderColour),
                QMargins(line, line, line, pixels.Count(kBottomBorder)));
}

void oFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void oFrame::Layout() {
    emit Resize();
    // With the glyph shown, the caption moves right to clear it. The glyph itself stays at 30 by
    // 45 twips either way.
    const int left = TwipsToPixels(showIcon_ ? 250 : 45);
    const int top = TwipsToPixels(30);
    caption_->move(left, top);
    shadow_->move(left + 1, top + 1);
    glyph_->move(TwipsToPixels(30), TwipsToPixels(45));
    // This drops a hand cursor left over from when the glyph was shown.
    if (!showIcon_)
        unsetCursor();
}

void oFrame::mouseMoveEvent(QMouseEvent* event) {
    // The hand over the caption says that clicking it opens the page.
    const bool overCaption = caption_->geometry().contains(event->position().toPoint());
    if (showIcon_ && overCaption)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

// Accepting the press keeps it from passing to the parent, so the matching release comes back to
// this frame.
void oFrame::mousePressEvent(QMouseEvent* event) { event->accept(); }

void oFrame::mouseReleaseEvent(QMouseEvent* event) {
    // Other buttons are ignored, and so is a release after the pointer was dragged off the frame.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Taken before Click is emitted, so a Click handler that moves or resizes the caption cannot
    // change whether LabelClick follows.
    const bool onCaption = caption_->geometry().contains(event->position().toPoint());
    emit Click();
    if (onCaption)
        emit LabelClick();
}

} // namespace qx3
