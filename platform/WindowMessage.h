#pragma once
// Registered window messages: one event type per message name for the whole run, so every part
// of the program that asks for "Record Is Being Saved" gets the same type.

#include <QEvent>
#include <QString>

namespace platform {

QEvent::Type RegisterWindowMessage(const QString& name);

} // namespace platform
