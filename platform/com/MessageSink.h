#pragma once
// Messages from server libraries. A server shows nothing itself: it hands each message to a sink
// that the host program installs, and the host shows it in its own way (a message box, a log).
//
// How it works:
// - The host installs its sink with platform::com::SetMessageSink(fn). The component run time
//   hands the sink to every server library it has loaded, and, each time it loads one (for
//   CoCreateInstance or for its registration), calls the library's optional export
//       extern "C" void DllSetMessageSink(ComMessageSink sink);
//   SetMessageSink(nullptr) takes the sink away again.
// - A server exports DllSetMessageSink, forwarding to platform::com::InstallServerMessageSink, and
//   sends each message with platform::com::ServerMessage(text, caption, kind). With no sink
//   installed the message is printed to standard error.
// The platform library is linked into the program and into every server separately, each copy with
// its own globals; the sink therefore crosses only as a plain C function pointer.
//
// The sink gets null-terminated UTF-16 texts that stay the caller's and live only during the call;
// kind is one of MessageKind.

#include <QString>

extern "C" {
typedef void (*ComMessageSink)(const char16_t* text, const char16_t* caption, int kind);
typedef void (*PFN_DllSetMessageSink)(ComMessageSink sink);
}

namespace platform::com {

enum MessageKind : int { MessageInformation = 0, MessageWarning = 1, MessageError = 2 };

// Host side (defined with the run time, which knows the loaded libraries).
void SetMessageSink(ComMessageSink sink);
ComMessageSink InstalledMessageSink();

// Server side: the sink of this library, as DllSetMessageSink received it.
void InstallServerMessageSink(ComMessageSink sink);
void ServerMessage(const QString& text, const QString& caption, MessageKind kind);

} // namespace platform::com
