#pragma once
// The band across the top of every window: a large caption and a sub-caption, right-aligned with
// a drop shadow, over a fixed background, and an icon at the left chosen by number (0 none).
#include <QWidget>

class QLabel;

namespace qx3 {

class oHeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit oHeaderBar(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    QString SubCaption() const;
    void SetSubCaption(const QString& subCaption);
    // 1 to 14 show a picture; 0 and any other number show none.
    int IconGroup() const { return iconGroup_; }
    void SetIconGroup(int group);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    // Width the texts may fill: from right of the icon (when shown) to the texts' right end.
    int FreeTextWidth() const;
    void FitTexts();

    QLabel* icon_;
    QLabel* caption_;
    QLabel* captionShadow_;
    QLabel* subCaption_;
    QLabel* subCaptionShadow_;
    int iconGroup_ = 0;
};

} // namespace qx3
