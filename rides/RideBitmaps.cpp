/*
 * Draws the ride editor's pictures with QPainter: three mode badges and four feeling faces.
 * RideBitmap makes a square transparent pixmap and scales the painter so the 32-unit drawing grid
 * fills it. It then picks the drawing routine by bitmap number. Badge paints the coloured disc and
 * leaves a white round-capped pen set, and each badge routine draws its white symbol with that
 * pen.
 */
#include "rides/RideBitmaps.h"

#include "rides/RideControls.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled to the size asked for.
constexpr double kGrid = 32.0;

// A radius of 14 about the centre (16, 16) leaves a 2-unit margin. The outline is a darker shade
// of the fill.
void Badge(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour.darker(140), 1.2));
    p.setBrush(colour);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void Adding(QPainter& p) {
    Badge(p, QColor(40, 150, 60));
    // Two 15-unit strokes crossing at the centre make a plus sign.
    p.drawLine(QPointF(16, 8.5), QPointF(16, 23.5));
    p.drawLine(QPointF(8.5, 16), QPointF(23.5, 16));
}

void Editing(QPainter& p) {
    Badge(p, QColor(220, 130, 20));
    // A pencil from the top right to the bottom left.
    p.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::FlatCap));
    // The flat cap ends the shaft square where the filled triangular tip begins.
    p.drawLine(QPointF(22, 10), QPointF(12.5, 19.5));
    QPainterPath tip;
    tip.moveTo(11, 18);
    tip.lineTo(14, 21);
    tip.lineTo(9, 23);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tip);
}

void Viewing(QPainter& p) {
    Badge(p, QColor(40, 100, 190));
    // An eye.
    QPainterPath eye;
    // Two quadratic curves join (7, 16) to (25, 16), bulging up toward y 7 and down toward y 25 to
    // form the outline. A filled pupil goes in the middle.
    eye.moveTo(7, 16);
    eye.quadTo(16, 7, 25, 16);
    eye.quadTo(16, 25, 7, 16);
    p.setPen(QPen(Qt::white, 2.0));
    p.drawPath(eye);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 3.2, 3.2);
}

// A face whose mouth bends from a frown (position 0) to a wide smile (position 3).
void Face(QPainter& p, int position) {
    static const QColor kColours[] = {QColor(210, 70, 60), QColor(235, 190, 60),
                                      QColor(150, 200, 70), QColor(60, 180, 90)};
    p.setPen(QPen(QColor(60, 60, 60), 1.4));
    // Callers pass position 0 to 3, which indexes both the colour table and the bend table.
    p.setBrush(kColours[position]);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setBrush(QColor(40, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(11, 12.5), 2.0, 2.4);
    p.drawEllipse(QPointF(21, 12.5), 2.0, 2.4);
    const double bend[] = {-5.0, 0.0, 4.0, 8.0};
    QPainterPath mouth;
    // The mouth's ends move a third of the bend against the middle. At position 0 (bend -5) the
    // ends sit at 22.67 and the control point at 16, a frown. At position 3 (bend 8) the ends sit
    // at 18.33 and the control point at 29, a smile.
    mouth.moveTo(9.5, 21 - bend[position] / 3);
    mouth.quadTo(16, 21 + bend[position], 22.5, 21 - bend[position] / 3);
    p.setPen(QPen(QColor(40, 40, 40), 2.0, Qt::SolidLine, Qt::RoundCap));
    // Only the widest smile is filled white, closing the curve into an open mouth.
    p.setBrush(position == 3 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    p.drawPath(mouth);
}

} // namespace

QPixmap RideBitmap(int number, QSize size) {
    // The side is the smaller of width and height, at least 16. A 40 by 24 request gives 24 by 24,
    // and 10 by 10 gives 16 by 16.
    const int side = std::max(16, std::min(size.width(), size.height()));
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 24-pixel side scales by 0.75, so grid point 16 lands at pixel 12.
    p.scale(side / kGrid, side / kGrid);
    static constexpr int kFeelings[] = {ride::kBitmapFeeling0, ride::kBitmapFeeling1,
                                        ride::kBitmapFeeling2, ride::kBitmapFeeling3};
    // A number matching none of the pictures returns the pixmap fully transparent.
    if (number == ride::kBitmapAdding)
        Adding(p);
    else if (number == ride::kBitmapEditing)
        Editing(p);
    else if (number == ride::kBitmapViewOnly)
        Viewing(p);
    // The feeling numbers do not rise with the slider position (135, 136, 132, 137), so the table
    // maps each number to its face.
    for (int position = 0; position < 4; ++position) {
        if (number == kFeelings[position])
            Face(p, position);
    }
    return pm;
}
