#include "xserver.h"

#include "childprocess.h"

#include <QDeadlineTimer>
#include <cstdlib>
#include <cstring>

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
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display_.toLatin1().constData(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        error_ = QStringLiteral("cannot connect to Xvfb on %1").arg(display_);
        return;
    }
    connection_ = connection;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XServer::~XServer() {
    if (connection_) {
        xcb_disconnect(connection_);
    }
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) {
        xvfb_.kill();
        xvfb_.waitForFinished();
    }
}

QImage XServer::grab(const QRect& area) const {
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
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

void XServer::sendDeleteWindow(xcb_window_t window) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

bool XServer::windowExists(xcb_window_t window) const {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}
