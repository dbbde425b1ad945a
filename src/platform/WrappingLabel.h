#pragma once
// A plain-text label that wraps at spaces and breaks a word longer than its line where it must,
// so every character of its text shows: a word-wrapping QLabel lets such a word (a long path)
// run out past its edge, cut off.
#include <QLabel>
#include <QStringList>

class QTextLayout;

namespace qx3 {

class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    // The text as the label shows it at `width`, one entry a line; together they are the text.
    QStringList Lines(int width) const;
    // Whether `text` in the label's font, wrapped at `width`, is taller than `height`; a long
    // text is laid out only as far as it takes to tell.
    bool TallerThan(const QString& text, int width, int height) const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays `layout` out in lines of `width`, one below another, until they are taller than
    // `stopAt`; returns their height.
    static qreal LayOut(QTextLayout& layout, int width, qreal stopAt);
};

} // namespace qx3
