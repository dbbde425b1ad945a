#pragma once
// The tab strip of the main window: tabs made at run time, spread in equal widths between four
// optional end pictures. A click (or SwitchTo) selects a tab and raises Click(index, tag).
#include <QPixmap>
#include <QWidget>

#include <vector>

class QLabel;

namespace qx3 {

// One tab: the skinned button's faces plus a selected face, no border, no focus rectangle.
class oTabBarButton : public QWidget {
    Q_OBJECT
public:
    enum class Face { Up, Over, Disabled, Selected };

    explicit oTabBarButton(QWidget* parent = nullptr);

    // Clears the hover, focus and selected flags.
    void Reset();
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    void SetTabEnabled(bool enabled);
    // The face the tab shows now.
    Face CurrentFace() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Layout();

    QLabel* caption_ = nullptr;
    bool hovered_ = false;
    bool focused_ = false;
    bool selected_ = false;
};

class oTabBar : public QWidget {
    Q_OBJECT
public:
    explicit oTabBar(QWidget* parent = nullptr);

    // Removes every tab; nothing is selected. Does not lay out.
    void Clear();
    void AddButton(const QString& caption, const QString& tag = QString());
    // Selects tab index as if clicked (0 selects none). A number above the count names no tab
    // and does nothing.
    void SwitchTo(int index);
    // Resets every tab and marks the one at the selected index.
    void SetSelected();
    // The first selected tab (1-based), 0 when none is.
    int SelectedIndex() const;
    // Layout runs only while true; setting it lays out.
    void SetDoRedraw(bool redraw);

    QPixmap LeftPicture() const { return left_; }
    void SetLeftPicture(const QPixmap& picture);
    QPixmap RightPicture() const { return right_; }
    void SetRightPicture(const QPixmap& picture);
    QPixmap TopPicture() const { return top_; }
    void SetTopPicture(const QPixmap& picture);
    QPixmap BottomPicture() const { return bottom_; }
    void SetBottomPicture(const QPixmap& picture);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    oTabBarButton* Button(int index) const; // 1-based
    QString Tag(int index) const;

signals:
    void Click(int index, const QString& tag);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnTabClick(int index);
    void Layout();
    void SetPicture(QLabel* holder, QPixmap& store, const QPixmap& picture);

    std::vector<oTabBarButton*> buttons_;
    std::vector<QString> tags_;
    int selected_ = 0;
    bool doRedraw_ = false;
    QPixmap left_, right_, top_, bottom_;
    QLabel* pctLeft_ = nullptr;
    QLabel* pctRight_ = nullptr;
    QLabel* pctTop_ = nullptr;
    QLabel* pctBottom_ = nullptr;
};

} // namespace qx3
