/*
 * Starts an Xvfb child process and holds one XCB connection to it, through which the tests look at
 * the screen, its windows and its window manager. The constructor has to succeed before the
 * queries and requests are used: they take connection_ and root_ without a check. Each query sends
 * a request and blocks until its reply comes, so it tells the state at that moment. XCB hands
 * replies over as malloc memory, which is why they end in std::free.
 */
#include "xserver.h"

#include "childprocess.h"
#include "toolkit/xcbatom.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cstdlib>
#include <cstring>

bool xServerAnswers(const char* display) {
    // xcb_connect returns an object even when it fails, so the result is judged by its error state
    // and disconnected either way.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

XServer::XServer() {
    bindToHarness(xvfb_);
    xvfb_.start(QStringLiteral(E2E_XVFB),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-dpi"),
                 QStringLiteral("96"), QStringLiteral("-wr"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // Xvfb writes the display number once it accepts connections.
    QByteArray number;
    const QDeadlineTimer deadline(15000);
    // A read may bring only part of the number, so the pieces are joined until the newline shows
    // that it is whole. The loop also ends when Xvfb exits, so a failed start does not use up the
    // full time.
    while (!number.contains('\n') && !deadline.hasExpired() &&
           xvfb_.state() != QProcess::NotRunning) {
        xvfb_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        number += xvfb_.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb gave no display number: %1")
                     .arg(QString::fromUtf8(xvfb_.readAllStandardError()));
        return;
    }
    // Output of "99\n" becomes ":99".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display_.toLatin1().constData(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        error_ = QStringLiteral("cannot connect to Xvfb on %1").arg(display_);
        return;
    }
    // Set only once the connection works, since isRunning() goes by this pointer; a failed
    // connection is released above and never stored.
    connection_ = connection;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XServer::~XServer() {
    if (connection_) {
        xcb_disconnect(connection_);
    }
    xvfb_.terminate();
    // Xvfb gets five seconds to end by itself before it is killed; the last wait collects the
    // killed process.
    if (!xvfb_.waitForFinished(5000)) {
        xvfb_.kill();
        xvfb_.waitForFinished();
    }
}

QImage XServer::grab(const QRect& area) const {
    // The plane mask ~0u asks for all bits of each pixel. The area must lie wholly on the screen:
    // X answers any other with an error, which arrives here as a null reply and gives a null
    // image.
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.x()),
        static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    if (!reply) {
        return QImage();
    }
    // A 24-bit TrueColor screen sends 32 bits a pixel, blue first: the
    // memory layout of Format_RGB32.
    QImage image(area.size(), QImage::Format_RGB32);
    const auto* data = xcb_get_image_data(reply);
    const qsizetype rowBytes = qsizetype{area.width()} * 4;
    // Checked before copying, so that a reply shorter than the area gives a null image instead of
    // a read past its end. An area of 10 x 2 pixels needs 40 * 2 = 80 bytes.
    if (xcb_get_image_data_length(reply) >= rowBytes * area.height()) {
        for (int y = 0; y < area.height(); ++y) {
            std::memcpy(image.scanLine(y), data + y * rowBytes, static_cast<std::size_t>(rowBytes));
        }
    } else {
        image = QImage();
    }
    std::free(reply);
    return image;
}

xcb_atom_t XServer::atom(const char* name) const {
    return internAtom(connection_, name);
}

void XServer::sendDeleteWindow(xcb_window_t window) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited here, so without the flush the request could stay in XCB's buffer.
    xcb_flush(connection_);
}

bool XServer::windowExists(xcb_window_t window) const {
    xcb_generic_error_t* error = nullptr;
    // A window that is gone gives an error in place of a reply. One of the two pointers is then
    // null, which std::free accepts. A broken connection also counts as no window.
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

QSize XServer::windowSize(xcb_window_t window) const {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    // Without a reply the size is QSize(), which is invalid and so differs from that of any real
    // window.
    const QSize size = reply ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

xcb_window_t XServer::inputFocus() const {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    // The server may also name no window, or PointerRoot (1), when the focus follows the pointer;
    // both are passed on as they are.
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t{XCB_NONE};
    std::free(reply);
    return focus;
}

bool XServer::hasWindowManager() const {
    const xcb_atom_t selection = atom("WM_S0");
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned && !property32(root_, "_NET_SUPPORTING_WM_CHECK").empty();
}

bool XServer::windowManagerManagesAWindow(int timeoutMs) const {
    const xcb_window_t probe = xcb_generate_id(connection_);
    // Created without override-redirect, so that mapping it goes through the window manager, as
    // for an ordinary program's window.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection_, probe);
    xcb_flush(connection_);
    const QDeadlineTimer deadline(timeoutMs);
    bool managed = false;
    while (!managed && !deadline.hasExpired()) {
        // The probe sets no WM_STATE itself, so finding one means that a manager has taken the
        // window on.
        managed = !property32(probe, "WM_STATE").empty();
        if (!managed) {
            QThread::msleep(5);
        }
    }
    // Destroyed after a timeout too, so that the probe does not stay on the screen of the test.
    xcb_destroy_window(connection_, probe);
    xcb_flush(connection_);
    return managed;
}

std::vector<std::uint32_t> XServer::property32(xcb_window_t window, const char* name) const {
    // The length counts 32-bit units, so at most 1024 items (4096 bytes) are read and a longer
    // property is cut there.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::vector<std::uint32_t> items;
    // A missing property comes back with format 0 and a missing window with no reply; both leave
    // the list empty, as do properties of 8-bit or 16-bit items.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes: the four widths of a frame are 16 bytes, 16 / 4 = 4 items.
        items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

QStringList XServer::atomNames(xcb_window_t window, const char* name) const {
    QStringList names;
    for (const std::uint32_t item : property32(window, name)) {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, item), nullptr);
        // An atom that the server does not know is left out, so the list can be shorter than the
        // property. The name has no terminating NUL, hence the explicit length.
        if (reply) {
            names << QString::fromLatin1(xcb_get_atom_name_name(reply),
                                         xcb_get_atom_name_name_length(reply));
        }
        std::free(reply);
    }
    return names;
}
