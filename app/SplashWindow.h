#pragma once
// The splash window (dialog 176) with its picture (bitmap 175), shown while the program starts.

#include <QPixmap>
#include <QWidget>

constexpr int kSplashDialog = 176;
constexpr int kSplashBitmap = 175;

// Bitmap 175: a rider's road under an evening sky, the program's bicycle and its name.
QPixmap SplashBitmap();

class CSplashWindow : public QWidget {
public:
    CSplashWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
