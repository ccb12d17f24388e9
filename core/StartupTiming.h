#pragma once
// The milliseconds of each start-up step, printed on standard error when the program is started
// with --timing, so that the work around the splash pause can be watched as the log grows.

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

class CStartupTiming {
public:
    explicit CStartupTiming(bool enabled = false);

    bool Enabled() const { return m_enabled; }
    // Ends the step that ran since the previous mark (or since construction) under `name`.
    void Mark(const char* name);
    // One line a step ("start-up: <step>: <ms> ms"), then the whole time and the time outside
    // the splash pause (the step named kSplashPause); nothing when timing is off.
    void Print(std::FILE* stream) const;

    static constexpr char kSplashPause[] = "splash pause";

private:
    QString Report() const;

    bool m_enabled;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    std::vector<std::pair<QString, double>> m_steps;
};
