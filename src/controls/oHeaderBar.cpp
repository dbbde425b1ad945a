/*
 * Builds the header's texts as pairs of right-aligned labels, each shadow created first and offset
 * down and right, plus an optional icon at the top left. Layout gives both texts one box inset 120
 * twips from each side. FitTexts then shrinks each font until its text fits the width left between
 * the icon and that box's right end. Every change of caption, sub-caption, icon or size reruns the
 * fit from the designed font, so a shorter text grows back to full size.
 */
#include "oHeaderBar.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "Fonts.h"
#include "Pictures.h"
#include "Units.h"

namespace qx3 {
namespace {

constexpr int kTextLeft = 120;   // both texts, in twips; they also end 120 from the right
// The shadow is moved by this much both across and down.
constexpr int kShadowOffset = 15;
constexpr int kCaptionTop = 120, kCaptionHeight = 615;
constexpr int kSubCaptionTop = 705, kSubCaptionHeight = 255;
constexpr int kIconGap = 60;            // twips kept clear right of the icon
// With these floors a very long text can still overrun the free width and be cut.
constexpr qreal kMinCaptionPoints = 12; // below these the texts stop shrinking
constexpr qreal kMinSubCaptionPoints = 7;

QLabel* MakeText(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColourFromBGR(colour));
    label->setPalette(palette);
    return label;
}

QFont CaptionFont() {
    QFont font = TrebuchetFont(21.75);
    font.setBold(true);
    return font;
}

QFont SubCaptionFont() {
    return TahomaFont(9);
}

// The substitute fonts on this platform run wider than the designed ones, so a long text would be
// cut at its left, under the icon: step the size down until the text fits, never below minPoints.
QFont FittedFont(const QFont& designed, const QString& text, int width, qreal minPoints) {
    // Stepping by a quarter point, a 21.75 caption reaches its 12-point floor after 39 steps.
    QFont font = designed;
    while (font.pointSizeF() > minPoints &&
           QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPointSizeF(std::max(font.pointSizeF() - 0.25, minPoints));
    return font;
}

} // namespace

oHeaderBar::oHeaderBar(QWidget* parent) : QWidget(parent) {
    // No automatic fill is needed, because paintEvent covers the whole rectangle itself.
    setAutoFillBackground(false);
    // Shadows first, so the texts are drawn over them.
    captionShadow_ = MakeText(this, "lblCaptionShadow", CaptionFont(), 0x666666);
    caption_ = MakeText(this, "lblCaption", CaptionFont(), 0xFFFFFF);
    subCaptionShadow_ = MakeText(this, "lblSubCaptionShadow", SubCaptionFont(), 0x666666);
    subCaption_ = MakeText(this, "lblSubCaption", SubCaptionFont(), 0xFFFFFF);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("pctIcon"));
    icon_->setAttribute(Qt::WA_TranslucentBackground);
    icon_->move(0, 0);
    icon_->hide();
    setFixedHeight(kHeaderHeight);
    Layout();
}

QString oHeaderBar::Caption() const { return caption_->text(); }

void oHeaderBar::SetCaption(const QString& caption) {
    caption_->setText(caption);
    captionShadow_->setText(caption);
    FitTexts();
}

QString oHeaderBar::SubCaption() const { return subCaption_->text(); }

void oHeaderBar::SetSubCaption(const QString& subCaption) {
    subCaption_->setText(subCaption);
    subCaptionShadow_->setText(subCaption);
    FitTexts();
}

void oHeaderBar::SetIconGroup(int group) {
    iconGroup_ = group;
    const QImage& picture = HeaderIconImage(group);
    // A missing picture hides the icon, so FreeTextWidth stops reserving room for it, and the
    // texts are refitted because they may now grow.
    if (picture.isNull()) {
        icon_->clear();
        icon_->hide();
        FitTexts();
        return;
    }
    icon_->setPixmap(QPixmap::fromImage(picture));
    // The label takes the picture's exact size, since its width is what FreeTextWidth treats as
    // the icon's right edge.
    icon_->resize(picture.size());
    icon_->show();
    FitTexts();
}

QSize oHeaderBar::sizeHint() const { return {TwipsToPixels(6615), kHeaderHeight}; }

void oHeaderBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Beyond the background's own width the band is white, as it is never stretched.
    p.fillRect(rect(), ColourFromBGR(0xFFFFFF));
    // The background is drawn at its own size from the top left corner and never scaled.
    p.drawImage(QPoint(0, 0), HeaderBackgroundImage());
}

void oHeaderBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void oHeaderBar::Layout() {
    // The width is converted to twips, both insets are taken off, and the result is converted back
    // to pixels. A header narrower than both insets gives a width of 0, not a negative one.
    const int textWidth = std::max(TwipsToPixels(width() * kTwipsPerPixel - 2 * kTextLeft), 0);
    const int left = TwipsToPixels(kTextLeft);
    const int shadow = TwipsToPixels(kShadowOffset);
    caption_->setGeometry(left, TwipsToPixels(kCaptionTop), textWidth, TwipsToPixels(kCaptionHeight));
    captionShadow_->setGeometry(caption_->geometry().translated(shadow, shadow));
    subCaption_->setGeometry(left, TwipsToPixels(kSubCaptionTop), textWidth,
                             TwipsToPixels(kSubCaptionHeight));
    subCaptionShadow_->setGeometry(subCaption_->geometry().translated(shadow, shadow));
    FitTexts();
}

int oHeaderBar::FreeTextWidth() const {
    // QRect::right() is one less than x plus width, hence the +1.
    const int right = caption_->geometry().right() + 1;
    int left = caption_->x();
    if (!icon_->isHidden())
        left = std::max(left, icon_->width() + TwipsToPixels(kIconGap));
    return std::max(right - left, 0);
}

void oHeaderBar::FitTexts() {
    const int free = FreeTextWidth();
    // Both texts are fitted to the same free width, each from its designed font, and each shadow
    // gets the same font as its text so the pair stays aligned.
    const QFont caption = FittedFont(CaptionFont(), caption_->text(), free, kMinCaptionPoints);
    caption_->setFont(caption);
    captionShadow_->setFont(caption);
    const QFont sub =
        FittedFont(SubCaptionFont(), subCaption_->text(), free, kMinSubCaptionPoints);
    subCaption_->setFont(sub);
    subCaptionShadow_->setFont(sub);
}

} // namespace qx3
