#pragma once
// The previous/next switcher of the section editors: two buttons side by side, reporting which
// one was clicked.
#include <QWidget>

#include <utility>

namespace qx3 {

class oCustomButton;

// The left half's width (rounded down) and the right's (the rest) of an inner width.
std::pair<int, int> SplitLeftRight(int innerWidth);

class oLeftRightButton : public QWidget {
    Q_OBJECT
public:
    explicit oLeftRightButton(QWidget* parent = nullptr);

    QString LeftCaption() const;
    void SetLeftCaption(const QString& caption);
    QString RightCaption() const;
    void SetRightCaption(const QString& caption);
    bool LeftEnabled() const;
    void SetLeftEnabled(bool enabled);
    bool RightEnabled() const;
    void SetRightEnabled(bool enabled);

    oCustomButton* LeftButton() const { return left_; }
    oCustomButton* RightButton() const { return right_; }

    QSize sizeHint() const override;

signals:
    void LeftClick();
    void RightClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Never narrower than two halves that each show their caption on one line, whatever width
    // a host asks for and whichever font stands in.
    void KeepCaptionsWhole();

    oCustomButton* left_;
    oCustomButton* right_;
};

} // namespace qx3
