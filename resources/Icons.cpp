/*
 * Draws the program's pictures in code with QPainter instead of loading image files. Each picture
 * is a function that paints on a 32-unit grid. Draw scales that grid onto one transparent pixmap
 * of the size asked for, and MakeIcon gathers five such pixmaps into one QIcon so Qt can pick the
 * nearest size. AppIcon and AppIconPixmap both use the bicycle, and CommandIcon maps a command
 * number to its picture.
 */
#include "resources/Icons.h"

#include "resources/Commands.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled to the size asked for.
constexpr int kGrid = 32;

// The transparent fill keeps the area outside each shape see-through. The scale makes one grid
// unit equal size/32 pixels: at size 24 it is 0.75, so the point (8, 22) lands on pixel (6, 16.5).
QPixmap Draw(int size, const std::function<void(QPainter&)>& paint) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(size) / kGrid, double(size) / kGrid);
    paint(p);
    return pm;
}

// The picture function runs once per size, each time on a new painter, so pens and brushes it sets
// never carry over from one size to the next.
QIcon MakeIcon(const std::function<void(QPainter&)>& paint) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(Draw(size, paint));
    return icon;
}

void Bicycle(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 2.0));
    p.drawEllipse(QPointF(8, 22), 6.5, 6.5);
    p.drawEllipse(QPointF(24, 22), 6.5, 6.5);
    p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF rearHub(8, 22), crank(15, 22), seat(13, 12), head(22, 12), frontHub(24, 22);
    p.drawPolyline(QList<QPointF>{rearHub, crank, seat, rearHub});
    p.drawPolyline(QList<QPointF>{seat, head, crank});
    p.drawLine(head, frontHub);
    p.setPen(QPen(QColor(40, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 12), QPointF(21, 8));
    p.drawLine(QPointF(19.5, 8), QPointF(24, 8));
    p.drawLine(QPointF(10.5, 10.5), QPointF(15, 10.5));
}

// The red band is inset by 0.75, half the 1.5 border pen, so it sits inside the stroke. Grid lines
// fall at x 9, 15, 21, 27 and y 16, 20, 24, 28, and the +0.5 centres the 1-unit lines on whole
// pixels at size 32.
void Calendar(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 5, 26, 24));
    p.fillRect(QRectF(3.75, 5.75, 24.5, 6), QColor(200, 30, 30));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int x = 9; x < 29; x += 6)
        p.drawLine(QPointF(x + 0.5, 12), QPointF(x + 0.5, 28));
    for (int y = 16; y < 29; y += 4)
        p.drawLine(QPointF(4, y + 0.5), QPointF(28, y + 0.5));
}

// Four ruled lines at y 9, 14, 19 and 24. The pencil is drawn last so it overlaps the sheet's
// right edge.
void Editor(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 3, 19, 26));
    p.setPen(QPen(QColor(120, 120, 120), 1.2));
    for (int y = 9; y <= 24; y += 5)
        p.drawLine(QPointF(7, y), QPointF(20, y));
    QPainterPath pencil;
    pencil.moveTo(15, 27);
    pencil.lineTo(16, 22);
    pencil.lineTo(27, 11);
    pencil.lineTo(31, 15);
    pencil.lineTo(20, 26);
    pencil.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(240, 190, 40));
    p.drawPath(pencil);
}

// Leaves the pen and the white brush set, so callers reset both before drawing anything else.
void Page(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// The order gives the depth: the sheet entering at the top is drawn before the body so the body
// hides its lower part, and the output sheet is drawn after the body so it lies in front of it.
void Printer(QPainter& p) {
    Page(p, QRectF(9, 3, 14, 11));
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
    Page(p, QRectF(8, 21, 16, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QPointF(25, 17), 1.5, 1.5);
}

// The handle is drawn before the lens so the lens covers its inner end.
void Preview(QPainter& p) {
    Page(p, QRectF(4, 3, 19, 26));
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 22), QPointF(29, 29));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QPointF(18, 17), 6, 6);
}

// The pixel size 20 is in grid units, because the painter is already scaled, so the question mark
// grows and shrinks with the icon.
void About(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QPixmap AppIconPixmap(int size) {
    return Draw(size, Bicycle);
}

QIcon AppIcon() {
    return MakeIcon(Bicycle);
}

// The five pictured commands are the non-zero entries of the toolbar list in Menus.cpp.
QIcon CommandIcon(int command) {
    switch (command) {
    case kCmdNewCalendar:
        return MakeIcon(Calendar);
    case kCmdOpenRideEditor:
        return MakeIcon(Editor);
    case kCmdPrint:
        return MakeIcon(Printer);
    case kCmdPrintPreview:
        return MakeIcon(Preview);
    case kCmdAbout:
        return MakeIcon(About);
    default:
        return QIcon();
    }
}
