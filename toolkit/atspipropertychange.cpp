/*
 * Emits the PropertyChange signal for an object whose name or description changed, and tells by Qt
 * version whether the bridge already carries the text. Each send looks the connection up afresh,
 * so only the version helpers keep anything between calls.
 */
#include "toolkit/atspipropertychange.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#include <QVersionNumber>
#include <QtGlobal>

namespace {

QDBusConnection bridgeConnection() {
    return QDBusConnection(QStringLiteral("a11y"));
}

}  // namespace

bool AtspiBridgeFound() {
    return QAccessible::isActive() && bridgeConnection().isConnected();
}

bool SendAtspiPropertyChange(QObject* object, QAccessible::Event which, const QString& text) {
    // Needed ahead of the choice of property below, which takes anything but NameChanged for a
    // description.
    if (which != QAccessible::NameChanged && which != QAccessible::DescriptionChanged) {
        return false;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr || !AtspiBridgeFound()) {
        return false;
    }
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    const QString property = which == QAccessible::NameChanged
                                 ? QStringLiteral("accessible-name")
                                 : QStringLiteral("accessible-description");
    signal << property << 0 << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    // True means that the message was queued, not that anyone received it.
    return bridgeConnection().send(signal);
}

bool BridgeSendsChangedText(const char* qtVersion) {
    static const QVersionNumber first(6, 5);
    // 6.5.0 passes and 6.4.3 fails; text without a leading number parses to a null version, which
    // fails too.
    return QVersionNumber::fromString(QString::fromLatin1(qtVersion)) >= first;
}

bool BridgeSendsChangedText() {
    static const bool sends = BridgeSendsChangedText(qVersion());
    return sends;
}
