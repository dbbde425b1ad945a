/*
 * Two widgets share the work here. oTabBarButton is a painted tab that keeps hover, focus and
 * selected flags, picks a face from them and repaints whenever one changes; a left-button release
 * inside an enabled tab selects it and emits Click. oTabBar owns the tabs and their tags in two
 * parallel vectors addressed from 1, and turns each tab's Click into OnTabClick with that tab's
 * index. OnTabClick records the index, resets every tab so only that one shows selected, lays out
 * and emits Click(index, tag). Layout pins four picture labels to the edges and, only while
 * doRedraw_ is set, spreads the tabs in the band between them.
 */
#include "oTabBar.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "Fonts.h"
#include "Units.h"
#include "oCustomButton.h"

namespace qx3 {

namespace {

constexpr std::uint32_t kBarColour = 0x808080;
// The caption's gap from each side of a tab; Layout takes it off the width twice.
constexpr int kCaptionInset = TwipsToPixels(45);
// The least room kept for the tabs; SetPicture adds the left and right pictures' widths to it for
// the bar's minimum width.
constexpr int kMinimumTabsWidth = TwipsToPixels(600);

constexpr std::uint32_t kCaptionColour = 0xFFFFFF;

// Up, and any face not listed, falls through to ButtonSkin::Up.
ButtonSkin SkinOf(oTabBarButton::Face face) {
    switch (face) {
    case oTabBarButton::Face::Selected:
        return ButtonSkin::Selected;
    case oTabBarButton::Face::Over:
        return ButtonSkin::Over;
    case oTabBarButton::Face::Disabled:
        return ButtonSkin::Disabled;
    case oTabBarButton::Face::Up:
        break;
    }
    return ButtonSkin::Up;
}

} // namespace

oTabBarButton::oTabBarButton(QWidget* parent) : QWidget(parent) {
    caption_ = new QLabel(QStringLiteral("Caption"), this);
    caption_->setAlignment(Qt::AlignCenter);
    // The label lets mouse events through, so a release over the caption still reaches
    // mouseReleaseEvent and counts as a click.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_->setFont(TahomaFont(8.25));
    // White on every face, as the button's caption; a disabled tab keeps it too.
    QPalette palette = caption_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, ColourFromBGR(kCaptionColour));
    caption_->setPalette(palette);
    // A tab answers no keys, so it takes no focus either: neither Tab nor a click leaves a tab
    // focused, whose face would look selected once its section's window has closed.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

// oTabBar::SetSelected calls this before setting the selected flag again, so a stale hover or
// focus flag does not leave a tab showing Over.
void oTabBarButton::Reset() {
    hovered_ = focused_ = selected_ = false;
    Layout();
}

QString oTabBarButton::Caption() const { return caption_->text(); }

void oTabBarButton::SetCaption(const QString& caption) {
    caption_->setText(caption);
    Layout();
}

void oTabBarButton::SetSelected(bool selected) {
    selected_ = selected;
    Layout();
}

void oTabBarButton::SetTabEnabled(bool enabled) {
    setEnabled(enabled);
    Layout();
}

// The checks run in priority order: a disabled tab always shows Disabled, and a selected tab under
// the mouse still shows Selected.
oTabBarButton::Face oTabBarButton::CurrentFace() const {
    if (!isEnabled())
        return Face::Disabled;
    if (selected_)
        return Face::Selected;
    if (hovered_ || focused_)
        return Face::Over;
    return Face::Up;
}

// Every state change ends here, so the caption is re-placed and the tab repainted. For example, a
// tab 40 pixels high with a caption 14 high puts the caption at y = 13; on a tab narrower than two
// insets the width clamps to 0.
void oTabBarButton::Layout() {
    const int h = caption_->sizeHint().height();
    caption_->setGeometry(kCaptionInset, (height() - h) / 2,
                          std::max(0, width() - 2 * kCaptionInset), h);
    update();
}

void oTabBarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSkin(painter, SkinOf(CurrentFace()), size());
}

void oTabBarButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void oTabBarButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    Layout();
}

void oTabBarButton::leaveEvent(QEvent*) {
    hovered_ = false;
    Layout();
}

// Accepting the press keeps the release coming back to this tab rather than its parent.
void oTabBarButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

// A click needs the left button, an enabled tab and a release inside it, so dragging off before
// releasing cancels it. The tab marks itself selected and drops hover before it emits.
void oTabBarButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    selected_ = true;
    hovered_ = false;
    Layout();
    emit Click();
}

void oTabBarButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focused_ = true;
    Layout();
}

void oTabBarButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focused_ = false;
    Layout();
}

oTabBar::oTabBar(QWidget* parent) : QWidget(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColourFromBGR(kBarColour));
    setPalette(palette);
    setAutoFillBackground(true);
    pctLeft_ = new QLabel(this);
    pctRight_ = new QLabel(this);
    pctTop_ = new QLabel(this);
    pctBottom_ = new QLabel(this);
    // Each picture label starts at 0×0, so Layout treats a missing picture as taking no room.
    for (QLabel* holder : {pctLeft_, pctRight_, pctTop_, pctBottom_})
        holder->resize(0, 0);
    setMinimumWidth(kMinimumTabsWidth);
}

// Indices run from 1; 0 or anything past the count gives nullptr.
oTabBarButton* oTabBar::Button(int index) const {
    if (index < 1 || index > ButtonCount())
        return nullptr;
    return buttons_[static_cast<size_t>(index - 1)];
}

QString oTabBar::Tag(int index) const {
    if (index < 1 || index > ButtonCount())
        return QString();
    return tags_[static_cast<size_t>(index - 1)];
}

void oTabBar::Clear() {
    // A tab's own click can lead here (its window changes the form type, and the tabs are made
    // anew): the button whose event is still running must outlive this call.
    for (oTabBarButton* button : buttons_) {
        // Hidden at once because deleteLater only frees the button on a later pass of the event
        // loop.
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    tags_.clear();
    // Layout is not called here, so the next AddButton or SetDoRedraw lays the tabs out.
    selected_ = 0;
}

void oTabBar::AddButton(const QString& caption, const QString& tag) {
    // The new tab stays hidden until Layout shows it, which happens only while doRedraw_ is set.
    auto* button = new oTabBarButton(this);
    button->hide();
    button->SetCaption(caption);
    const int index = ButtonCount() + 1;
    buttons_.push_back(button);
    tags_.push_back(tag);
    // The lambda keeps the 1-based index the tab had when it was added.
    connect(button, &oTabBarButton::Click, this, [this, index] { OnTabClick(index); });
    Layout();
}

// Index 0 passes the check: OnTabClick emits Click(0) with an empty tag, and Button(0) is null, so
// nothing is marked.
void oTabBar::SwitchTo(int index) {
    if (index < 0 || index > ButtonCount())
        return;
    OnTabClick(index);
    // A handler of the emitted Click may have cleared and rebuilt the tabs, so the button is
    // looked up again and may be null.
    if (oTabBarButton* button = Button(index))
        button->SetSelected(true);
    SetSelected();
}

// When selected_ is 0 or past the count, every tab ends up unmarked.
void oTabBar::SetSelected() {
    for (int i = 1; i <= ButtonCount(); ++i) {
        Button(i)->Reset();
        Button(i)->SetSelected(i == selected_);
    }
}

// This reads the tabs' own flags rather than selected_.
int oTabBar::SelectedIndex() const {
    for (int i = 1; i <= ButtonCount(); ++i)
        if (Button(i)->Selected())
            return i;
    return 0;
}

void oTabBar::SetDoRedraw(bool redraw) {
    doRedraw_ = redraw;
    Layout();
}

// The pixmap is stored for the getters and its label sized to it, 0×0 when null. The minimum width
// then grows to keep kMinimumTabsWidth between the side pictures: for example, 40 and 30 pixel
// pictures make it 70 plus kMinimumTabsWidth.
void oTabBar::SetPicture(QLabel* holder, QPixmap& store, const QPixmap& picture) {
    store = picture;
    holder->setPixmap(picture);
    holder->resize(picture.isNull() ? QSize(0, 0) : picture.size());
    setMinimumWidth(pctLeft_->width() + pctRight_->width() + kMinimumTabsWidth);
    Layout();
}

void oTabBar::SetLeftPicture(const QPixmap& picture) { SetPicture(pctLeft_, left_, picture); }
void oTabBar::SetRightPicture(const QPixmap& picture) { SetPicture(pctRight_, right_, picture); }
void oTabBar::SetTopPicture(const QPixmap& picture) { SetPicture(pctTop_, top_, picture); }
void oTabBar::SetBottomPicture(const QPixmap& picture) {
    SetPicture(pctBottom_, bottom_, picture);
}

// Tab clicks and SwitchTo both come here. Selection and layout are settled before Click is
// emitted, because a handler may clear and rebuild the tabs.
void oTabBar::OnTabClick(int index) {
    selected_ = index;
    SetSelected();
    Layout();
    emit Click(index, Tag(index));
}

void oTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void oTabBar::Layout() {
    const int sw = width();
    const int sh = height();
    // A missing top picture sits just above the top edge and a missing bottom one at the bottom
    // edge. The tab band runs from the top label's bottom to the bottom label's top, so missing
    // pictures give the tabs the full height.
    pctTop_->move(0, top_.isNull() ? -pctTop_->height() : 0);
    pctBottom_->move(0, bottom_.isNull() ? sh : sh - pctBottom_->height());
    pctLeft_->move(0, 0);
    pctRight_->move(sw - pctRight_->width(), 0);
    const int n = ButtonCount();
    // The pictures still move while redraw is off, but the tabs stay hidden and unplaced.
    if (!doRedraw_ || n == 0)
        return;
    // Equal whole-pixel widths, one pixel apart; the last tab takes up the remainder.
    const int available = sw - pctLeft_->width() - pctRight_->width();
    const int start = pctLeft_->width();
    const int w = std::max(0, available / n);
    const int top = pctTop_->y() + pctTop_->height();
    const int height = std::max(0, pctBottom_->y() - top);
    int x = 0;
    for (int i = 1; i <= n; ++i) {
        oTabBarButton* button = Button(i);
        button->setGeometry(start + x, top, w, height);
        button->show();
        x += w + 1;
    }
    oTabBarButton* last = Button(n);
    // The last tab is stretched to the right picture's left edge. For example, 300 free pixels for
    // 4 tabs give w = 75 with tabs at 0, 76, 152 and 228, so the last becomes 300 − 228 = 72 wide.
    last->resize(std::max(0, pctRight_->x() - last->x()), height);
    update();
}

} // namespace qx3
