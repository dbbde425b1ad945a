#pragma once
// The program's push button: a face tiled from skins, a border that darkens on hover or focus,
// an inset focus rectangle and a white caption. A "&" in the caption marks its access key.
// Space and Enter press it while it has the focus; only the left mouse button clicks it, and only
// while the button holds the focus when the button is released: a press gives it the focus, and a
// box that refuses its text and takes the focus back stops the click.
#include <QAbstractButton>
#include <QColor>

class QPainter;

#include "Pictures.h"

namespace qx3 {

// Tiling of a skin across a face, in twips: a tile is 24 pixels wide and tiles are drawn from
// 0 to one past the width, so the last one is clipped.
int SkinTileWidthTwips();
int SkinTileCount(int widthTwips);
// How far below the skin's top the face's band starts, so the band is centred vertically
// (halves go to the even neighbour).
int SkinSourceOffsetTwips(int heightTwips);
// Tiles a skin's vertically centred band across a face of the given size.
void PaintSkin(QPainter& painter, ButtonSkin skin, QSize size);

class oCustomButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit oCustomButton(QWidget* parent = nullptr);
    explicit oCustomButton(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    // The window's default button (pressed by Enter) shows a face of its own at rest.
    bool IsDefault() const { return isDefault_; }
    void SetDefault(bool isDefault);

    // What the face shows now, and the border's colour.
    ButtonSkin Face() const;
    QColor BorderColour() const;
    bool IsHovered() const { return hovered_; }

    // Where the caption is drawn: inside the side margins, the full height; it wraps when wider.
    QRect CaptionRect() const;
    // The narrowest width that shows the caption on one line in the button's font.
    int OneLineWidth() const;

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool hovered_ = false;
    bool isDefault_ = false;
};

} // namespace qx3
