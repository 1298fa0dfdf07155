#pragma once

#include "platform/db/value.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace tessarine::report {

// A text face as the layouts name it: family, size in points, weight and slant.
struct Font {
    QString family = QStringLiteral("Arial");
    double points = 8;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align : std::uint8_t { Left, Centre, Right };
// A sum (a double, Nulls left out) or a count of the rows whose value is not Null (an integer).
enum class Aggregate { Sum, Count };
enum class ImageScaling { KeepAspect, Stretch };

// Turns one value into the text a field or total prints.
using Format = std::function<QString(const db::Value&)>;

// One thing a band shows, placed in twips from the band's top-left corner. Every member has
// an initializer, so a designated initializer names only what an item needs.
struct Item {
    enum class Kind {
        Label,  // fixed text; %D, %p and %P stand for the date, the page and the page count
        Field,  // the named column of the current row; Null outside the detail band
        Total,  // an aggregate of the named column over every row of the report
        Rule,  // a line from the top-left to the bottom-right corner of rect
        Box,  // rect filled with fill
        Image,  // image scaled into rect
    };

    Kind kind = Kind::Label;
    QString name{};
    QRect rect{};
    QString text{};
    QString column{};
    Aggregate aggregate = Aggregate::Sum;
    // Unset: the value's general text form.
    Format format{};
    // Unset: the report's font.
    std::optional<Font> font{};
    Align align = Align::Left;
    // A text that grows gets taller to show all of itself and pushes the items below it
    // down; one that does not prints only what fits its box. A rule or box that grows gets as
    // much taller as its band does, so ruled columns stay closed.
    bool grows = false;
    // A rule that keeps to the band's foot moves down as much as its band grows.
    bool keepsToFoot = false;
    // A text too wide for its box prints condensed on one line to fit just inside the box rather
    // than broken into lines, so a date stays whole in a narrow column or a one-line box.
    bool condensesToFit = false;
    bool visible = true;
    QColor fill{};
    QImage image{};
    ImageScaling scaling = ImageScaling::KeepAspect;
};

}
