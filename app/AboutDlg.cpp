/*
 * Builds a fixed-size about box with the 48-pixel program icon beside an enlarged name-and-version
 * label. Beneath them is a button box holding one default OK button, whose accepted signal closes
 * the dialog through accept. Each control's object name is its numeric constant from the class.
 */
#include "app/AboutDlg.h"

#include "resources/Icons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("About Cranksheet"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(kIconControl));
    icon->setPixmap(AppIconPixmap(48));

    auto* text = new QLabel(QStringLiteral("Cranksheet(TM)  Version 3.0.1.2"), this);
    QFont font = text->font();
    // Scales the label's own point size by 1.2, so a 10-point default becomes 12 points.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    text->setFont(font);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(kOkButton));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The icon beside the name and version, OK below them at the right.
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(20);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
