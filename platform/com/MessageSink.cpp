/*
 * Keeps this library's sink in an atomic, so installing one may race with sending. ServerMessage
 * loads it once and calls that sink, or else prints the caption and text as UTF-8 to standard
 * error.
 */
#include "platform/com/MessageSink.h"

#include <atomic>
#include <cstdio>

namespace platform::com {

namespace {
std::atomic<ComMessageSink> g_serverSink{nullptr};
} // namespace

void InstallServerMessageSink(ComMessageSink sink) {
    g_serverSink = sink;
}

void ServerMessage(const QString& text, const QString& caption, MessageKind kind) {
    if (const ComMessageSink sink = g_serverSink.load()) {
        sink(reinterpret_cast<const char16_t*>(text.utf16()),
             reinterpret_cast<const char16_t*>(caption.utf16()), kind);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
}

} // namespace platform::com
