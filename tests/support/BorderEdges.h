#pragma once
// A window as the screen shows it at a display scale, and the edges of its controls' borders
// there. Drawing a window into an image of `scale` device pixels per logical pixel lays every
// widget on the same device pixels as a screen at that scale does.
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TextBoxFrame.h"
#include "Units.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oCustomButton.h"
#include "oFrame.h"
#include "oSGrid.h"

namespace qx3::test {

// Every accordion in `window` with its page wholly open, as its animation leaves it: driven tick
// by tick, not waited for.
inline bool OpenAccordions(const QWidget& window) {
    for (oContentSwitcher* switcher : window.findChildren<oContentSwitcher*>()) {
        for (int tick = 0; switcher->IsAnimating() && tick < 1000; ++tick)
            switcher->AnimationTick();
        if (switcher->IsAnimating())
            return false;
    }
    return true;
}

inline QImage RenderAt(QWidget& window, qreal scale) {
    QImage image(static_cast<int>(std::ceil(window.width() * scale)),
                 static_cast<int>(std::ceil(window.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta); // a colour no border has
    window.render(&image);
    return image;
}

// The device pixels of `logical` (in the window's coordinates) in the window drawn at `scale`:
// its edges rounded as the painter rounds a fill, so that a widget's rectangle gives the pixels
// the widget has.
inline QRect DevicePixelsOf(const QRect& logical, qreal scale) {
    const int left = qRound(logical.x() * scale), top = qRound(logical.y() * scale);
    const int right = qRound((logical.x() + logical.width()) * scale);
    const int bottom = qRound((logical.y() + logical.height()) * scale);
    return {left, top, right - left, bottom - top};
}

// The edges of `pixels` whose outermost line is not `colour` all along.
inline QStringList BrokenEdges(const QImage& image, const QRect& pixels, const QColor& colour) {
    QStringList broken;
    const auto whole = [&](QPoint from, QPoint step, int count) {
        for (int i = 0; i < count; ++i, from += step) {
            if (!image.rect().contains(from) || image.pixel(from) != colour.rgba())
                return false;
        }
        return true;
    };
    const int w = pixels.width(), h = pixels.height();
    if (!whole(pixels.topLeft(), {0, 1}, h))
        broken << QStringLiteral("left");
    if (!whole(pixels.topLeft(), {1, 0}, w))
        broken << QStringLiteral("top");
    if (!whole(pixels.topRight(), {0, 1}, h))
        broken << QStringLiteral("right");
    if (!whole(pixels.bottomLeft(), {1, 0}, w))
        broken << QStringLiteral("bottom");
    return broken;
}

// A border the program draws: the rectangle along whose edges it runs, in the window's
// coordinates (`inset` logical pixels inside them, a whole number of device pixels), and its
// colour now.
struct Border {
    QString name;
    QRect rect;
    QColor colour;
    int inset = 0;
};

// Whether the whole of `widget` shows in `window`: shown, and inside every parent up to it.
inline bool WhollyShown(const QWidget& window, const QWidget& widget) {
    if (!widget.isVisibleTo(&window) || widget.width() == 0 || widget.height() == 0)
        return false;
    for (const QWidget* w = &widget; w != &window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QRect in(widget.mapTo(parent, QPoint(0, 0)), widget.size());
        if (!parent->rect().contains(in))
            return false;
    }
    return true;
}

inline QString NameOf(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ') +
                   w->objectName();
    }
    return QString::fromLatin1(widget.metaObject()->className());
}

// Every border of the program's own controls that shows whole in `window`.
inline std::vector<Border> BordersIn(const QWidget& window) {
    std::vector<Border> borders;
    // Along the widget's edges, or those of `rect` in it.
    const auto add = [&](const QWidget* widget, const QColor& colour, int inset = 0,
                         QRect rect = {}) {
        if (!WhollyShown(window, *widget))
            return;
        if (rect.isNull())
            rect = widget->rect();
        borders.push_back({NameOf(*widget), rect.translated(widget->mapTo(&window, QPoint(0, 0))),
                           colour, inset});
    };
    // The frame one pixel round the tick box.
    for (const oCheckBox* box : window.findChildren<oCheckBox*>()) {
        const QRect frame = box->TickBox()->geometry().adjusted(-1, -1, 1, 1);
        add(box, box->FrameColour(), 0, frame);
        add(box, box->OutlineColour(), 1, frame);
    }
    // Every framed text box of several lines: the program's own frame, never a style's.
    for (const QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>()) {
        if (edit->frameShape() != QFrame::NoFrame)
            add(edit, TextBoxFrameColour(*edit, false));
    }
    for (const FramedLineEdit* edit : window.findChildren<FramedLineEdit*>())
        add(edit, TextBoxFrameColour(*edit, true));
    // The type-ahead box's text box, drawn by its own library as the program's are.
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        const QWidget* box = edit->parentWidget();
        if (box && qstrcmp(box->metaObject()->className(), "Nimbletype::oTypeAheadBox") == 0)
            add(edit, TextBoxFrameColour(*edit, true));
    }
    for (const oFrame* frame : window.findChildren<oFrame*>())
        add(frame, ColourFromBGR(kBorderColour));
    for (const oCustomButton* button : window.findChildren<oCustomButton*>())
        add(button, button->BorderColour());
    for (const oSGrid* grid : window.findChildren<oSGrid*>())
        add(grid, grid->BorderColour());
    return borders;
}

// Each border of `window` drawn at `scale` that lacks an edge, with the edges it lacks.
inline QStringList BrokenBorders(QWidget& window, qreal scale) {
    const QImage image = RenderAt(window, scale);
    QStringList broken;
    for (const Border& border : BordersIn(window)) {
        const int inset =
            border.inset == 0 ? 0 : std::max(1, static_cast<int>(std::floor(border.inset * scale)));
        const QRect pixels =
            DevicePixelsOf(border.rect, scale).adjusted(inset, inset, -inset, -inset);
        const QStringList edges = BrokenEdges(image, pixels, border.colour);
        if (!edges.isEmpty())
            broken << border.name + QStringLiteral(": ") + edges.join(QLatin1Char(' '));
    }
    return broken;
}

} // namespace qx3::test
