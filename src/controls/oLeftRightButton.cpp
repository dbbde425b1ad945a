/*
 * Lays out two custom buttons as the left and right halves of one widget and forwards each
 * button's Click as LeftClick or RightClick. Each caption setter runs KeepCaptionsWhole after
 * changing the caption, so the minimum width always reflects both current captions. resizeEvent
 * places the buttons on the halves that SplitLeftRight gives for the current width.
 */
#include "oLeftRightButton.h"

#include <QResizeEvent>

#include <algorithm>

#include "Units.h"
#include "oCustomButton.h"

namespace qx3 {

// The right half takes the odd pixel: a width of 101 gives 50 and 51.
std::pair<int, int> SplitLeftRight(int innerWidth) {
    const int left = innerWidth / 2;
    return {left, innerWidth - left};
}

oLeftRightButton::oLeftRightButton(QWidget* parent) : QWidget(parent) {
    left_ = new oCustomButton(QStringLiteral("<<"), this);
    left_->setObjectName(QStringLiteral("btnLeft"));
    right_ = new oCustomButton(QStringLiteral(">>"), this);
    right_->setObjectName(QStringLiteral("btnRight"));
    connect(left_, &oCustomButton::Click, this, &oLeftRightButton::LeftClick);
    connect(right_, &oCustomButton::Click, this, &oLeftRightButton::RightClick);
    // Sets the first minimum width from the two starting captions.
    KeepCaptionsWhole();
}

QString oLeftRightButton::LeftCaption() const { return left_->Caption(); }
void oLeftRightButton::SetLeftCaption(const QString& caption) {
    left_->SetCaption(caption);
    KeepCaptionsWhole();
}
QString oLeftRightButton::RightCaption() const { return right_->Caption(); }
void oLeftRightButton::SetRightCaption(const QString& caption) {
    right_->SetCaption(caption);
    KeepCaptionsWhole();
}
bool oLeftRightButton::LeftEnabled() const { return left_->isEnabled(); }
void oLeftRightButton::SetLeftEnabled(bool enabled) { left_->setEnabled(enabled); }
bool oLeftRightButton::RightEnabled() const { return right_->isEnabled(); }
void oLeftRightButton::SetRightEnabled(bool enabled) { right_->setEnabled(enabled); }

// The preferred size is given in twips and converted, so it follows the pixel scale used by
// TwipsToPixels.
QSize oLeftRightButton::sizeHint() const { return {TwipsToPixels(2400), TwipsToPixels(495)}; }

// Each half gets about half the width, so twice the wider one-line caption lets both captions fit.
void oLeftRightButton::KeepCaptionsWhole() {
    // The left half is the narrower one when the width is odd.
    setMinimumWidth(2 * std::max(left_->OneLineWidth(), right_->OneLineWidth()));
}

void oLeftRightButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both halves fill the full height; the right one starts where the left one ends, so no pixel
    // column is left uncovered.
    const auto [leftWidth, rightWidth] = SplitLeftRight(width());
    left_->setGeometry(0, 0, leftWidth, height());
    right_->setGeometry(leftWidth, 0, rightWidth, height());
}

} // namespace qx3
