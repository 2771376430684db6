#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QVariant>

#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"

namespace tavil::platform::report {

// Inner gaps of a text object between its frame and its lines, in report units.
inline constexpr double TextGapX = 2;
inline constexpr double TextGapY = 1;

// An object as it came out of the layout: page coordinates in report units, texts already broken into
// the lines that are drawn.
struct PreparedObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;

    // texts
    QString text;
    QStringList lines;
    QVariant value; // the number behind a text made of one numeric expression (exports keep it a number)
    TextStyle style;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    int frame = FrameNone;
    double frameWidth = 1;
    QColor frameColor;
    QColor fill;
    int rotation = 0; // 0, 90, 180 or 270 degrees counter-clockwise

    // lines and shapes
    QColor color;
    double penWidth = 1;

    // pictures
    QImage image;
    bool keepAspect = true;
    bool center = true;

    // custom-drawn objects
    std::shared_ptr<const CustomObject::DrawFunction> draw;
};

struct PreparedBand
{
    QString name;
    BandKind kind = BandKind::MasterData;
    double top = 0; // page coordinates
    double height = 0;
    double left = 0;
    double width = 0;
    QColor fill;
    std::vector<PreparedObject> objects;
};

struct PreparedPage
{
    QString pageName;
    double width = 0; // report units
    double height = 0;
    std::vector<PreparedBand> bands;
};

class PreparedReport
{
public:
    QString title; // the report's name
    // The PDF's document information besides the title (empty: left out; the creator defaults to "TAVIL").
    QString author, subject, keywords, creator, producer;
    std::vector<PreparedPage> pages;
    int pageCount() const { return int(pages.size()); }

    // A text dump of the layout for golden tests: one line per page, band and object.
    QString dump() const;
};

} // namespace tavil::platform::report
