/*
 * Builds a D-Bus signal about one object's name or description and sends it on a connection that
 * is already open. A send passes three gates in turn: event kind, accessible interface, open
 * bridge. The version check stands apart: the send does not consult it, which leaves that to the
 * caller.
 */
#include "toolkit/accessibility/atspipropertychange.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#include <QVersionNumber>
#include <QtGlobal>

namespace {

QDBusConnection bridgeConnection() {
    // Looks up a connection by name and opens none; an unknown name gives a disconnected object.
    return QDBusConnection(QStringLiteral("a11y"));
}

}  // namespace

bool atspiBridgeFound() {
    return QAccessible::isActive() && bridgeConnection().isConnected();
}

bool sendAtspiPropertyChange(QObject* object, QAccessible::Event which, const QString& text) {
    if (which != QAccessible::NameChanged && which != QAccessible::DescriptionChanged) {
        return false;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr || !atspiBridgeFound()) {
        return false;
    }
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    const QString property = which == QAccessible::NameChanged
                                 ? QStringLiteral("accessible-name")
                                 : QStringLiteral("accessible-description");
    // These types make the signature siiva{sv}; without QDBusVariant the text would go out as a
    // plain string.
    signal << property << 0 << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    return bridgeConnection().send(signal);
}

bool bridgeSendsChangedText(const char* qtVersion) {
    static const QVersionNumber first(6, 5);
    // Compares number by number, so 6.10 ranks above 6.5.
    return QVersionNumber::fromString(QString::fromLatin1(qtVersion)) >= first;
}

bool bridgeSendsChangedText() {
    static const bool sends = bridgeSendsChangedText(qVersion());
    return sends;
}
