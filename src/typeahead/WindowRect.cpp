#include "WindowRect.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace Nimbletype {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Where the X server has the inside of a top-level window, in device pixels; nothing off X11.
// Qt keeps a window's place from what the window manager last told it, and a reparenting window
// manager may move a new window's frame once more after telling it (and never tell it again), so
// every place mapped from that window stays off by as much until the user moves it.
std::optional<QPoint> ServerOrigin(const QWidget* window) {
    // Other platforms (the offscreen one among them) may offer the interface without a server.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->internalWinId())
        return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    return QPoint(origin->dst_x, origin->dst_y);
}

} // namespace

QRect WindowRect(const QWidget* widget) {
    const QWidget* window = widget->window();
    QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    const QWindow* handle = window->windowHandle();
    if (!handle || !handle->screen())
        return {topLeft, widget->size()};
    if (const std::optional<QPoint> device = ServerOrigin(window)) {
        // Device pixels to the units of mapToGlobal as Qt converts a window's place: scaled about
        // the top-left corner of its screen, which is the same in both.
        const QPoint screenOrigin = handle->screen()->geometry().topLeft();
        const QPoint origin =
            (*device - screenOrigin) * (1.0 / handle->devicePixelRatio()) + screenOrigin;
        topLeft += origin - window->mapToGlobal(QPoint(0, 0));
    }
    return {topLeft, widget->size()};
}

} // namespace Nimbletype
