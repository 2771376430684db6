#pragma once

#include <functional>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavil::platform::report {

// Positions and sizes are in the report's units: 1/96 inch (a millimetre is 96 / 25.4 = 3.7795 units).
inline constexpr double UnitsPerMm = 96.0 / 25.4;
inline double mmToUnits(double mm)
{
    return mm * UnitsPerMm;
}

enum class ObjectKind { Text, Picture, Custom, Line, Shape };
// Justify spreads the words of every wrapped line to both edges, but the last line of each paragraph.
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };

enum FrameLine : int {
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

// A font as the definitions name it. Windows family names are mapped to DejaVu when the text is
// measured and drawn (see report_fonts.h), so the output is the same on every machine.
struct TextStyle
{
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false; // a line through the text (cancelled entries)
    QColor color = QColor(Qt::black);

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

class ReportObject;
using ObjectCallback = std::function<void(ReportObject &)>;

// Anything placed on a band; left and top are relative to the band.
class ReportObject
{
public:
    ReportObject(ObjectKind kind, const QString &name) : name(name), m_kind(kind) {}
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    ObjectKind kind() const { return m_kind; }
    QRectF rect() const { return QRectF(left, top, width, height); }
    void setBounds(double l, double t, double w, double h)
    {
        left = l;
        top = t;
        width = w;
        height = h;
    }

    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    // A definition's condition: the name of a variable, total or field whose value must be true ("True",
    // a number other than 0) for the object to print; empty: always.
    QString visibleWhen;
    // Called each time the object is about to print, before its text is read (it may change the text
    // or hide the object), and after it was placed.
    ObjectCallback beforePrint, afterPrint;

private:
    ObjectKind m_kind;
};

// A text: a template of "[NAME]" expressions (see report_template.h) and literal text.
class TextObject : public ReportObject
{
public:
    explicit TextObject(const QString &name) : ReportObject(ObjectKind::Text, name) {}

    QString text;
    TextStyle style;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool stretch = false; // grows downwards to hold every line (the band grows with it when it stretches)
    // Reaches down to the band's bottom once the band has its height (the cells of one row, all as tall
    // as the tallest).
    bool stretchToBand = false;
    QString displayFormat; // mask of the expressions that carry none of their own (may name a variable)
    int frame = FrameNone;
    double frameWidth = 1;
    QColor frameColor = QColor(Qt::black);
    QColor fill; // invalid: no background
    // Degrees counter-clockwise the text is turned about its rectangle's centre: 0, 90, 180 or 270 (other
    // values are taken to the nearest of these). At 90 and 270 the lines run along the height.
    int rotation = 0;
};

// A right angle of a rotation, 0 to 270.
inline int rightAngle(int degrees)
{
    const int d = ((degrees % 360) + 360) % 360;
    return ((d + 45) / 90 % 4) * 90;
}

// A picture from a blob field ("dataset.FIELD"), a file, or an image given by code (first one set wins).
class PictureObject : public ReportObject
{
public:
    explicit PictureObject(const QString &name) : ReportObject(ObjectKind::Picture, name) {}

    QString dataField;
    QString fileName;
    QImage image;
    bool keepAspect = true;
    bool center = true;
};

// An object painted by code (bar codes, QR codes): `value` is a template evaluated when the band prints,
// handed to `draw` with the object's rectangle in report units.
class CustomObject : public ReportObject
{
public:
    using DrawFunction = std::function<void(QPainter &painter, const QRectF &rect, const QString &value)>;
    explicit CustomObject(const QString &name) : ReportObject(ObjectKind::Custom, name) {}

    QString value;
    DrawFunction draw;
    // A bar code read from a definition file: the symbology's name ("ean13", see report_barcode.h) and
    // whether its text is drawn below the bars; the loader gives the object its drawing.
    QString barcode;
    bool barcodeText = false;
};

// A line from (left, top) to (left + width, top + height): width 0 is vertical, height 0 horizontal.
class LineObject : public ReportObject
{
public:
    explicit LineObject(const QString &name) : ReportObject(ObjectKind::Line, name) {}

    double penWidth = 1;
    QColor color = QColor(Qt::black);
};

// A rectangle with an optional fill.
class ShapeObject : public ReportObject
{
public:
    explicit ShapeObject(const QString &name) : ReportObject(ObjectKind::Shape, name) {}

    double penWidth = 1;
    QColor color = QColor(Qt::black);
    QColor fill;
};

// Colours as the stored definitions hold them: an integer $00BBGGRR (blue in the high byte), so 13421772 is the
// light grey (204, 204, 204) of shaded bands.
QColor colorFromInt(int bgr);
int colorToInt(const QColor &color);

} // namespace tavil::platform::report
