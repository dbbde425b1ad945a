#pragma once
// One suggestion row: the item text with the matched part in bold and an optional second line.
// It only paints, lays itself out and reports the mouse; the box places and shows it.
#include <QColor>
#include <QWidget>

#include "INimbletypeTypeAheadBox.h"

class QLabel;

namespace Nimbletype {

class oTypeAheadBoxResult : public QWidget {
    Q_OBJECT

public:
    // Margin round the text, and the width of the border lines (75 and 15 twips).
    static constexpr int kMargin = 5;
    static constexpr int kBorder = 1;
    static const QColor kNormalColour;
    static const QColor kSelectedColour;

    explicit oTypeAheadBoxResult(QWidget* parent = nullptr);

    // Sets the face of all four labels; their sizes and weights stay.
    void SetFontName(const QString& sFontName);

    bool Selected() const { return m_selected; }
    void SetSelected(bool bVal);

    const ItemPtr& Item() const { return m_item; }
    void SetItem(const ItemPtr& cItem);

    // Splits the item text around the first match of sText and lays the parts out as one line.
    void Compare(const QString& sText);

    // The row's height for its text line and, when there is one, its description.
    int RowHeight() const;

    QLabel* lblText1 = nullptr;
    QLabel* lblText2 = nullptr;
    QLabel* lblText3 = nullptr;
    QLabel* lblDescription = nullptr;

signals:
    // The row was clicked, or the pointer moved over it with a button held.
    void Click(const Nimbletype::ItemPtr& cItem);
    void MouseOver();
    void MouseOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayoutRow();
    // One press chooses at most once, whether by dragging over the row or by releasing on it.
    void RaiseClick();

    ItemPtr m_item;
    bool m_selected = false;
    bool m_clickRaised = false;
};

} // namespace Nimbletype
