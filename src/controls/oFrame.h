#pragma once
// The group frame: a white box with a grey border and a purple caption at its top left, with an
// optional expand/collapse glyph before the caption (the content switcher's pages). Host
// controls placed inside move and are clipped with it.
#include <QWidget>

#include <cstdint>

class QLabel;

namespace qx3 {

class oFrame : public QWidget {
    Q_OBJECT
public:
    // The height in pixels of the bottom border that the frame paints: the thick line with its
    // shadow. Content laid out in a frame ends above it.
    static constexpr int kBottomBorder = 3;

    explicit oFrame(QWidget* parent = nullptr);

    // Shown with one space before and after; read back trimmed.
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool ShowExpandCollapseIcon() const { return showIcon_; }
    void SetShowExpandCollapseIcon(bool show);
    void SetExpanded(bool expanded);
    bool GlyphShowsExpanded() const { return expanded_; }
    std::uint32_t BackColour() const { return backColour_; }
    void SetBackColour(std::uint32_t bgr);
    std::uint32_t CaptionColour() const { return captionColour_; }
    void SetCaptionColour(std::uint32_t bgr);

    QLabel* CaptionLabel() const { return caption_; }
    QLabel* ShadowLabel() const { return shadow_; }
    QLabel* Glyph() const { return glyph_; }

signals:
    void Resize();
    void Click();
    void LabelClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Layout();

    QLabel* shadow_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* glyph_ = nullptr;
    bool showIcon_ = false;
    bool expanded_ = false;
    std::uint32_t backColour_ = 0xFFFFFF;
    std::uint32_t captionColour_ = 0x6C0F6E;
};

} // namespace qx3
