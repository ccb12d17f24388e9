#pragma once
// Dialog 100, "About Cranksheet": the program's icon, name and version, and OK.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 100;
    static constexpr int kIconControl = 102;
    static constexpr int kOkButton = 1;

    explicit CAboutDlg(QWidget* parent = nullptr);
};
