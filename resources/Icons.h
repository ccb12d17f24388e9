#pragma once
// The program's icons, drawn by the program itself: the bicycle of the main frame and the About
// box (icon 102) and the pictures of the toolbar's buttons.

#include <QIcon>

constexpr int kAppIcon = 102;

QIcon AppIcon();
QPixmap AppIconPixmap(int size);
// The toolbar picture of a command; a null icon for a command without one.
QIcon CommandIcon(int command);
