#include "app/window_manager.h"

#include "app/event_pump.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef SORTSTEPS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstring>
#include <memory>
#endif

namespace sortsteps {

#ifdef SORTSTEPS_HAVE_XCB
namespace {

// The window named by a window's _NET_SUPPORTING_WM_CHECK property, or XCB_NONE.
xcb_window_t SupportingWmCheck(xcb_connection_t* connection, xcb_atom_t atom, xcb_window_t w) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, w, atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return XCB_NONE;
    }
    xcb_window_t named = XCB_NONE;
    std::memcpy(&named, xcb_get_property_value(reply.get()), sizeof named);
    return named;
}

} // namespace

bool WindowSystemMaximizes() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        return true;
    }
    xcb_connection_t* connection = x11->connection();
    static const char kName[] = "_NET_SUPPORTING_WM_CHECK";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_NONE) {
        return false; // no window manager ever announced itself on this server
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        return false;
    }
    // A running window manager names its check window on the root, and the check window names
    // itself; a stale property from a manager that has gone fails the second test.
    const xcb_window_t check = SupportingWmCheck(connection, atom->atom, screen->root);
    return check != XCB_NONE && SupportingWmCheck(connection, atom->atom, check) == check;
}
#else
// Without xcb there is no X server to ask: the window system is taken to maximize.
bool WindowSystemMaximizes() {
    return true;
}
#endif

bool ReachedShownSize(bool exposed, bool windowSystemMaximizes, int askedWidth, int askedHeight,
                      int width, int height) {
    return exposed && (!windowSystemMaximizes || width != askedWidth || height != askedHeight);
}

void MaximizedStart::Show(QWidget& window) {
    maximizes_ = WindowSystemMaximizes();
    if (const QScreen* s = window.screen(); s && !maximizes_) {
        window.setGeometry(s->availableGeometry());
    }
    askedSize_ = window.size();
    window.showMaximized();
}

void MaximizedStart::AwaitShownSize(const QWidget& window, EventPump& pump, int bound) const {
    const QDeadlineTimer deadline(bound);
    const auto reached = [&] {
        const QWindow* handle = window.windowHandle();
        return ReachedShownSize(handle != nullptr && handle->isExposed(), maximizes_,
                                askedSize_.width(), askedSize_.height(), window.width(),
                                window.height());
    };
    while (!reached() && !deadline.hasExpired()) {
        pump.Sleep(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 50)));
        pump.Process();
    }
}

} // namespace sortsteps
