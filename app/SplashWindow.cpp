/*
 * Paints the splash picture once into a pixmap and shows it in a frameless splash window centred
 * on the primary screen. Each paint event only copies that stored pixmap.
 */
#include "app/SplashWindow.h"

#include "resources/Icons.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

QPixmap SplashBitmap() {
    constexpr int kWidth = 480, kHeight = 270;
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The sky runs from top to bottom and holds its last colour below 0.7 of the height.
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(30, 60, 140));
    sky.setColorAt(0.7, QColor(250, 170, 90));
    p.fillRect(pixmap.rect(), sky);
    // Rolling hills and the road.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 50));
    // Both hills are ellipses that reach below the picture's bottom edge, and the road drawn next
    // covers their lower parts, so only their upper arcs show.
    p.drawEllipse(QRectF(-120, 170, 420, 200));
    p.setBrush(QColor(55, 115, 60));
    p.drawEllipse(QRectF(180, 185, 460, 180));
    p.setBrush(QColor(70, 70, 75));
    p.drawRect(QRectF(0, 235, kWidth, 35));
    p.setPen(QPen(QColor(240, 230, 120), 3, Qt::DashLine));
    p.drawLine(QPointF(0, 252), QPointF(kWidth, 252));
    // The program's bicycle riding along the road.
    p.drawPixmap(QPointF(40, 130), AppIconPixmap(110));
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"), 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(170, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Cranksheet"));
    QFont line(QStringLiteral("Liberation Sans"), 12);
    p.setFont(line);
    p.drawText(QRectF(172, 98, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ride log, equipment and reports"));
    p.end();
    return pixmap;
}

CSplashWindow::CSplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(SplashBitmap()) {
    setObjectName(QString::number(kSplashDialog));
    setFixedSize(m_picture.size());
    // Subtracting the widget's own centre from the available area's centre puts the picture's
    // middle on the screen's middle.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}
