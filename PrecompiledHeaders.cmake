# The Qt and standard headers that most files include, compiled once per library instead of once
# per file. Switched off with -DCRANKSHEET_PCH=OFF (for example to check that every file includes
# what it uses).
option(CRANKSHEET_PCH "Precompile the common Qt and standard headers" ON)

set(CRANKSHEET_PCH_CORE
    <algorithm> <array> <cmath> <functional> <limits> <map> <memory> <optional> <vector>
    <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QString> <QStringList> <QVariant>
    <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(CRANKSHEET_PCH_WIDGETS ${CRANKSHEET_PCH_CORE}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QMdiArea> <QPainter> <QPushButton>
    <QVBoxLayout> <QWidget>)
set(CRANKSHEET_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# cranksheet_precompile(target CORE|WIDGETS [TEST]): the target's own precompiled headers.
function(cranksheet_precompile target kind)
    if(NOT CRANKSHEET_PCH)
        return()
    endif()
    set(headers ${CRANKSHEET_PCH_${kind}})
    if(ARGN STREQUAL "TEST")
        list(APPEND headers ${CRANKSHEET_PCH_TEST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
