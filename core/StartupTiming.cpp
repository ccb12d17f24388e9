/*
 * Records named step durations from one monotonic clock started in the constructor. Mark appends a
 * step only when timing is enabled, Report sums and formats the steps, and Print writes that
 * report.
 */
#include "core/StartupTiming.h"

CStartupTiming::CStartupTiming(bool enabled) : m_enabled(enabled) {
    m_clock.start();
}

void CStartupTiming::Mark(const char* name) {
    if (!m_enabled)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    // Nanoseconds since the previous mark become milliseconds, e.g. 2,500,000 ns gives 2.5 ms;
    // m_lastNs starts at 0, so the first step is timed from construction.
    m_steps.emplace_back(QString::fromUtf8(name), double(now - m_lastNs) / 1e6);
    m_lastNs = now;
}

QString CStartupTiming::Report() const {
    QString text;
    double total = 0, pause = 0;
    for (const auto& [name, ms] : m_steps) {
        text += QStringLiteral("start-up: %1: %2 ms\n").arg(name).arg(ms, 0, 'f', 1);
        total += ms;
        if (name == QLatin1String(kSplashPause))
            pause += ms;
    }
    text += QStringLiteral("start-up: whole: %1 ms, without the splash pause: %2 ms\n")
                .arg(total, 0, 'f', 1)
                .arg(total - pause, 0, 'f', 1);
    return text;
}

void CStartupTiming::Print(std::FILE* stream) const {
    if (!m_enabled)
        return;
    std::fputs(qUtf8Printable(Report()), stream);
    std::fflush(stream);
}
