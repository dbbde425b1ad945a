#include "oContentSwitcher.h"

#include "Units.h"
#include "oFrame.h"

namespace qx3 {

namespace {

constexpr std::uint32_t kClosedCaptionColour = 0x666666;

bool TakesTabFocus(const QWidget* w) {
    while (w->focusProxy())
        w = w->focusProxy();
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled();
}

// The control of the content that Tab reaches first in its window.
QWidget* FirstControl(QWidget& content) {
    QWidget* top = content.window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (content.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(top) && TakesTabFocus(w))
            return w;
    }
    return nullptr;
}

} // namespace

oContentSwitcher::oContentSwitcher(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &oContentSwitcher::AnimationTick);
}

int oContentSwitcher::OpenContentHeight(int switcherHeight, int pages) {
    return std::max(0, switcherHeight - pages * kBandHeight - oFrame::kBottomBorder);
}

oFrame* oContentSwitcher::Page(int index) const {
    if (index < 1 || index > PageCount())
        return nullptr;
    return pages_[static_cast<size_t>(index - 1)];
}

void oContentSwitcher::AddContent(QWidget* content, const QString& caption) {
    auto* page = new oFrame(this);
    page->resize(TwipsToPixels(1335), TwipsToPixels(615));
    const int number = PageCount() + 1;
    pages_.push_back(page);
    captions_.push_back(caption);
    contents_.emplace_back(content);
    if (content) {
        // Below the caption band; the page clips what lies beyond its own height.
        content->setParent(page);
        content->setGeometry(1, kBandHeight, std::max(0, width() - 2), TwipsToPixels(15000));
    }
    page->show();
    page->SetShowExpandCollapseIcon(true);
    connect(page, &oFrame::Click, this, [this, number] {
        if (!ignoreClicks_)
            SelectPage(number);
    });
    SelectPage(1);
}

void oContentSwitcher::SwitchTo(int index) { SelectPage(index); }

void oContentSwitcher::SelectPage(int index) {
    for (int i = 1; i <= PageCount(); ++i) {
        oFrame* page = Page(i);
        page->SetExpanded(i == index);
        page->SetCaptionColour(i == index ? kAccentColour : kClosedCaptionColour);
        page->SetCaption(captions_[static_cast<size_t>(i - 1)]);
    }
    ShowOpenContent(index);
    target_ = index;
    timer_.start();
}

void oContentSwitcher::ShowOpenContent(int index) {
    // Only the open page's content is shown, so no key reaches a control on a closed page: Tab
    // passes them by, and a focus left in a page that closes (or none yet) goes to the open
    // page's first control.
    QWidget* open = Page(index) ? contents_[static_cast<size_t>(index - 1)].data() : nullptr;
    QWidget* focus = window()->focusWidget();
    const bool focusHere = !focus || isAncestorOf(focus);
    if (open)
        open->show();
    for (const QPointer<QWidget>& content : contents_) {
        if (content && content != open)
            content->hide();
    }
    QWidget* now = window()->focusWidget();
    if (open && focusHere && !(now && open->isAncestorOf(now))) {
        if (QWidget* first = FirstControl(*open))
            first->setFocus(Qt::OtherFocusReason);
    }
}

void oContentSwitcher::AnimationTick() {
    const int n = PageCount();
    const int full = height() - (n - 1) * kBandHeight;
    bool moving = false;
    for (int i = 1; i <= n; ++i) {
        oFrame* page = Page(i);
        if (i == target_) {
            int h = page->height() + kStep;
            if (h >= full) {
                h = full;
                timer_.stop();
            } else {
                moving = true;
            }
            page->resize(width(), h);
        } else if (page->height() > kBandHeight) {
            page->resize(width(), std::max(kBandHeight, page->height() - kStep));
            moving = moving || page->height() > kBandHeight;
        }
    }
    // With no page to open the animation ends once every page is closed, instead of ticking on.
    if (!Page(target_) && !moving)
        timer_.stop();
    LayoutPages();
}

void oContentSwitcher::LayoutPages() {
    int top = 0;
    for (oFrame* page : pages_) {
        page->setGeometry(0, top, width(), page->height());
        top += page->height();
    }
}

void oContentSwitcher::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Pages and contents follow the width; an open page at rest takes the new height, so that a
    // window laid out after the pages were added shows no gap and no cut.
    for (oFrame* page : pages_)
        page->resize(width(), page->height());
    for (const QPointer<QWidget>& content : contents_)
        if (content)
            content->resize(std::max(0, width() - 2), content->height());
    if (!IsAnimating() && Page(target_)) {
        Page(target_)->resize(width(), std::max(kBandHeight, height() - (PageCount() - 1) * kBandHeight));
        LayoutPages();
    }
}

void oContentSwitcher::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}

} // namespace qx3
