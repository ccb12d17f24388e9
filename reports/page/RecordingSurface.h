#pragma once
// A drawing surface that keeps what is drawn instead of making pixels: every text with its device
// position, page and colour, and every rectangle, ellipse and line. Its font metrics are fixed
// numbers (each character is one average width wide), so report geometry is exact and the same on
// every machine.

#include "reports/page/ReportSurface.h"

#include <QList>

class CRecordingSurface final : public IReportSurface {
public:
    struct Text {
        QString text;
        QPoint position; // top left, device pixels
        int page;        // 0 on screen
        QColor color;
        QFont font;
    };
    enum class ShapeKind { FilledRect, Rect, Ellipse, RoundedRect, Line, Pie };
    struct Shape {
        ShapeKind kind;
        QRect rect;   // for every kind but Line
        QLine line;   // for Line
        int page;     // 0 on screen
        QColor color; // fill colour of FilledRect and Pie, pen colour otherwise
        std::optional<QColor> brush;
        int penWidth = 0;
        QList<qreal> dashes;       // none: solid
        double startDegrees = 0.0; // for Pie
        double spanDegrees = 0.0;
    };

    struct Setup {
        bool printer = true;
        QSize device{5100, 6600}; // a letter page at 600 pixels per inch
        QSize pixelsPerInch{600, 600};
        FontMeasure font{100, 20, 50}; // height, external leading, average character width
    };

    explicit CRecordingSurface(const Setup& setup);

    QList<Text> texts;
    QList<Shape> shapes;
    int fontSelections = 0; // how often a font was selected, to check it is made per pass

    // What was drawn on one page, or its texts alone.
    QList<Text> TextsOnPage(int page) const;
    QList<Shape> ShapesOnPage(int page) const;
    // The recorded texts equal to text.
    QList<Text> Find(const QString& text) const;
    void Clear();

    bool IsPrinter() const override { return m_setup.printer; }
    QSize DeviceSize() const override { return m_setup.device; }
    QSize PixelsPerInch() const override { return m_setup.pixelsPerInch; }
    void SelectFont(const QFont& font) override;
    void DeselectFont() override { m_fontSelected = false; }
    FontMeasure Metrics() const override { return m_setup.font; }
    int TextWidth(const QString& text) const override;
    void BeginPage(int page) override { m_page = page; }
    void DrawText(const QPoint& topLeft, const QString& text) override;
    void FillRect(const QRect& rect, const QColor& color) override;
    void DrawRect(const QRect& rect) override;
    void DrawEllipse(const QRect& rect) override;
    void DrawRoundedRect(const QRect& rect, int cornerWidth, int cornerHeight) override;
    void DrawLine(const QLine& line) override;
    void FillPie(const QRect& rect, double startDegrees, double spanDegrees,
                 const QColor& color) override;

    // The recorded shapes of a kind.
    QList<Shape> ShapesOf(ShapeKind kind) const;

    bool FontSelected() const { return m_fontSelected; }

private:
    void AddShape(ShapeKind kind, const QRect& rect, const QLine& line, const QColor& color);

    Setup m_setup;
    int m_page = 0;
    QFont m_font;
    bool m_fontSelected = false;
};
