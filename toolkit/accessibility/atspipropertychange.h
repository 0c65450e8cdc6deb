#pragma once

#include <QAccessible>
#include <QString>

class QObject;

// Tells assistive technology over AT-SPI that an object's accessible name
// or description (`which`: QAccessible::NameChanged or DescriptionChanged)
// is now `text`. Qt 6.4's bridge sends these changes with the object's own
// reference where the new text belongs, and Orca then says nothing; this
// sends the signal as AT-SPI defines it, beside Qt's.
//
// It relies on two things that the bridge does not publish: its D-Bus
// connection is the one named "a11y", and an object's path is
// /org/a11y/atspi/accessible/ followed by QAccessible::uniqueId(). Gives
// false, and sends nothing, where no such connection is open: with no
// assistive technology listening, or with a bridge that has changed.
bool sendAtspiPropertyChange(QObject* object, QAccessible::Event which, const QString& text);

// Whether the bridge's connection is open, so that the above can send.
bool atspiBridgeFound();

// Whether the AT-SPI bridge of the Qt of `qtVersion` (as qVersion() gives
// it) sends a changed name or description with its text: from Qt 6.5 on it
// does. There the above must not be sent as well: a screen reader takes
// the second signal for a duplicate of the first and speaks neither.
bool bridgeSendsChangedText(const char* qtVersion);
// The same for the Qt that the program runs on.
bool bridgeSendsChangedText();
