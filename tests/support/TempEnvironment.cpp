/*
 * Saves whether each of the two XDG variables was set and its value, then points both at
 * subfolders of a temporary folder. On destruction each variable is restored, or unset if it was
 * absent before.
 */
#include "tests/support/TempEnvironment.h"

#include "platform/SettingsStore.h"

#include <QDir>

TempEnvironment::TempEnvironment()
    : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_oldData(qgetenv("XDG_DATA_HOME")),
      m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    QDir().mkpath(ConfigHome());
    QDir().mkpath(DataHome());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    qputenv("XDG_DATA_HOME", DataHome().toUtf8());
    platform::ResetSettingsSaveReport(); // fresh settings stand for a new run
}

TempEnvironment::~TempEnvironment() {
    // An empty value differs from an unset variable, so a separate flag records which one it was.
    if (m_hadConfig)
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    if (m_hadData)
        qputenv("XDG_DATA_HOME", m_oldData);
    else
        qunsetenv("XDG_DATA_HOME");
}
