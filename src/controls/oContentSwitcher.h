#pragma once
// The accordion: a stack of captioned pages of which one is open and the others are closed to
// their caption band. Opening a page animates: it grows while the others shrink. Only the open
// page's content takes the focus.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace qx3 {

class oFrame;

class oContentSwitcher : public QWidget {
    Q_OBJECT
public:
    // Page geometry in pixels: the closed page's caption band and the step of one tick.
    static constexpr int kBandHeight = 360 / 15;
    static constexpr int kStep = 300 / 15;

    explicit oContentSwitcher(QWidget* parent = nullptr);

    // The height of content that an open page shows whole, in a switcher of the given height
    // holding the given number of pages: what lies between the page's caption band and its
    // bottom border. A host makes its contents this tall, so that nothing is cut off.
    static int OpenContentHeight(int switcherHeight, int pages);

    bool IgnoreClicks() const { return ignoreClicks_; }
    void SetIgnoreClicks(bool ignore) { ignoreClicks_ = ignore; }

    // Adds a page captioned caption that holds content (moved into the page), then opens page 1.
    void AddContent(QWidget* content, const QString& caption);
    // Opens page index (1-based). A number that names no page closes every page.
    void SwitchTo(int index);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    oFrame* Page(int index) const; // 1-based; nullptr when there is no such page
    bool IsAnimating() const { return timer_.isActive(); }
    // One step of the animation (run by the timer every 10 ms).
    void AnimationTick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SelectPage(int index);
    void ShowOpenContent(int index);
    void LayoutPages();

    std::vector<oFrame*> pages_;
    std::vector<QString> captions_;
    std::vector<QPointer<QWidget>> contents_;
    bool ignoreClicks_ = false;
    int target_ = 0;
    QTimer timer_;
};

} // namespace qx3
