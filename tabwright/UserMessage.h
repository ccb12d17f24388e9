#pragma once
// The server shows nothing itself: every message for the user goes to the host's message sink.

#include "platform/com/MessageSink.h"

namespace tabwright {

inline void ShowUserMessage(const QString& text,
                            platform::com::MessageKind kind = platform::com::MessageError) {
    platform::com::ServerMessage(text, QStringLiteral("Tabwright"), kind);
}

} // namespace tabwright
