#pragma once
// The ride editor's pictures by bitmap number, drawn by the program: the mode of the editor (170
// adding, 171 editing, 172 view only) and the rider's overall feeling (135, 136, 132, 137 for the
// four slider positions from worst to best).

#include <QPixmap>
#include <QSize>

QPixmap RideBitmap(int number, QSize size);
