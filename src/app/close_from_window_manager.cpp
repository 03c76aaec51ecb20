#include "app/close_from_window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef SORTSTEPS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace sortsteps {

#ifdef SORTSTEPS_HAVE_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, std::size_t length) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(length), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

// Sees every X event before Qt does; acts only on the window manager's WM_DELETE_WINDOW for the
// window while another window of the program is modal, the one case Qt drops. A child of the
// window, it goes with it, and its going takes it out of the application's filters.
class DeleteWindowFilter : public QObject, public QAbstractNativeEventFilter {
public:
    DeleteWindowFilter(QWidget& window, xcb_atom_t protocols, xcb_atom_t deleteWindow)
        : QObject(&window), window_(&window), protocols_(protocols), deleteWindow_(deleteWindow) {
        qGuiApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        const QWindow* modal = QGuiApplication::modalWindow();
        if (client->format != 32 || client->type != protocols_ ||
            client->data.data32[0] != deleteWindow_ || modal == nullptr ||
            modal == window_->windowHandle() ||
            client->window != static_cast<xcb_window_t>(window_->internalWinId())) {
            return false;
        }
        // Closed from the event loop, as a signal closes it, not inside Qt's reading of the
        // X connection. The dialogs' own loops end with the application's.
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

} // namespace

void CloseFromWindowManagerWhenBlocked(QWidget& window) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    static const char kProtocols[] = "WM_PROTOCOLS";
    static const char kDeleteWindow[] = "WM_DELETE_WINDOW";
    const xcb_atom_t protocols = Atom(x11->connection(), kProtocols, sizeof kProtocols - 1);
    const xcb_atom_t deleteWindow =
        Atom(x11->connection(), kDeleteWindow, sizeof kDeleteWindow - 1);
    if (protocols == XCB_NONE || deleteWindow == XCB_NONE) {
        return;
    }
    new DeleteWindowFilter(window, protocols, deleteWindow);
}
#else
void CloseFromWindowManagerWhenBlocked(QWidget&) {}
#endif

} // namespace sortsteps
