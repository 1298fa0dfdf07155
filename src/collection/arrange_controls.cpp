/*
 * Computes where named form controls go for a given outer width and height, starting from a copy
 * of their present geometry. arrangedControls applies the fixed moves, derives margins and usable
 * sizes from SSTab1's left edge, then picks one of four forms by comparing each outer dimension
 * with a threshold. It runs that form's moves and returns the changed geometry, the form and the
 * figures in a LayoutResult. Each move reads positions that earlier moves set, so the order of the
 * calls inside each layout decides the result.
 */
#include "collection/arrange_controls.h"

#include "platform/text/regional.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// Compared with a strict greater-than, so an outer size exactly equal to it counts as neither tall
// nor wide.
constexpr double threshold = 7230;

// Reads and moves controls in the geometry model's own precision: every value read is the
// single-precision value stored, every expression is computed in double and stored as float.
class Controls {
public:
    explicit Controls(const ui::TwipsGeometry& geometry)
        : m_geometry(geometry)
    {
    }

    double left(const QString& name) const { return m_geometry.rect(name).left; }
    double top(const QString& name) const { return m_geometry.rect(name).top; }
    double width(const QString& name) const { return m_geometry.rect(name).width; }
    double height(const QString& name) const { return m_geometry.rect(name).height; }
    double right(const QString& name) const { return m_geometry.rect(name).right(); }
    double bottom(const QString& name) const { return m_geometry.rect(name).bottom(); }

    // Any of top, width and height left unset keeps the control's present value.
    void move(const QString& name, double newLeft, std::optional<double> newTop = {},
              std::optional<double> newWidth = {}, std::optional<double> newHeight = {})
    {
        const ui::TwipsRect old = m_geometry.rect(name);
        m_geometry.set(name,
                       ui::TwipsRect::of(newLeft, newTop.value_or(old.top),
                                         newWidth.value_or(old.width),
                                         newHeight.value_or(old.height)));
    }

    // A move whose height puts the bottom edge at y, measured from the new Top as stored.
    void moveDownTo(const QString& name, double newLeft, double newTop, double newWidth, double y)
    {
        // Subtracts float(newTop), the top as the geometry will store it, so stored top plus
        // height reaches y; a newTop of 0.1 is stored as about 0.10000000149.
        move(name, newLeft, newTop, newWidth, y - double(float(newTop)));
    }
    // The width that puts the right edge at x from the control's present Left.
    double widthTo(const QString& name, double x) const { return x - left(name); }

    const ui::TwipsGeometry& geometry() const { return m_geometry; }

private:
    // A copy of the caller's geometry; moves change only this copy, which geometry() hands back.
    ui::TwipsGeometry m_geometry;
};

// The caption labels sit directly above their comment boxes.
void placeCommentsLabel(Controls& c)
{
    // The label's top is the box's top less the label's height, so this must run after the box has
    // moved.
    c.move(u"lblComments"_s, c.left(u"txtComments"_s),
           c.top(u"txtComments"_s) - c.height(u"lblComments"_s));
}

void placeConditionLabel(Controls& c)
{
    c.move(u"lblConditionComments"_s, c.left(u"txtConditionComments"_s),
           c.top(u"txtConditionComments"_s) - c.height(u"lblConditionComments"_s));
}

// Runs for every form, before the margins are taken, and is all that the Neither form applies.
void fixedMoves(Controls& c)
{
    c.move(u"txtConditionComments"_s, 2160, 2640, 6438, 820);
    c.move(u"txtComments"_s, 840, 3712, 7758, 1230);
    placeCommentsLabel(c);
}

void fullLayout(Controls& c, const LayoutResult& r)
{
    const double marginX = r.marginX;
    const double marginY = r.marginY;
    const double usableWidth = r.usableWidth;
    const double usableHeight = r.usableHeight;

    c.move(u"cmdLoad"_s, usableWidth - c.width(u"cmdLoad"_s) - marginX / 2);
    c.move(u"Label2"_s, c.left(u"picCanvas"_s), usableHeight - c.top(u"cmdLoad"_s) - 2 * marginY);
    c.move(u"AdoPictures"_s, c.left(u"Label2"_s), c.top(u"Label2"_s) - 2 * c.height(u"Label2"_s));
    // The canvas keeps its left and top; its bottom stops 1.5 scroll-bar heights above
    // AdoPictures, which leaves room for hslPicPicture, placed next at that bottom.
    c.moveDownTo(u"picCanvas"_s, c.left(u"picCanvas"_s), c.top(u"picCanvas"_s),
                 usableWidth - 2.75 * marginX - c.width(u"cmdLoad"_s),
                 c.top(u"AdoPictures"_s) - 1.5 * c.height(u"hslPicPicture"_s));
    c.move(u"hslPicPicture"_s, c.left(u"picCanvas"_s), c.bottom(u"picCanvas"_s),
           c.width(u"picCanvas"_s));
    c.moveDownTo(u"SSTab1"_s, c.left(u"SSTab1"_s), c.top(u"SSTab1"_s), usableWidth,
                 c.top(u"Label2"_s) + 4 * c.height(u"Label2"_s));
    c.move(u"comboItemSelect"_s, c.right(u"lblItem"_s), c.top(u"comboItemSelect"_s),
           c.width(u"SSTab1"_s) - c.width(u"lblItem"_s));

    // Both grids end at Label2's top, each starting half its reference label's height below that
    // label.
    c.moveDownTo(u"DataGridStatistics"_s, c.left(u"txtItemCount"_s),
                 c.bottom(u"txtItemCount"_s) + c.height(u"txtItemCount"_s) / 2,
                 usableWidth - marginX, c.top(u"Label2"_s));
    c.moveDownTo(u"DataGridTableEdits"_s, c.left(u"Label33"_s),
                 c.bottom(u"Label33"_s) + c.height(u"Label33"_s) / 2, usableWidth - 1.5 * marginX,
                 c.top(u"Label2"_s));

    // These follow cmdLoad's left as moved first, and UDMultiplier goes to the right of the zoom
    // box just moved.
    c.move(u"CommandDeletePicture"_s, c.left(u"cmdLoad"_s));
    c.move(u"lblMultiplier"_s, c.left(u"cmdLoad"_s));
    c.move(u"txtZoomMultiplier"_s, c.left(u"cmdLoad"_s));
    c.move(u"UDMultiplier"_s, c.right(u"txtZoomMultiplier"_s));
    c.move(u"cmdZoom"_s, c.left(u"cmdLoad"_s));
    c.move(u"cmdFitPicture"_s, c.left(u"cmdLoad"_s));
    c.move(u"cmdRestore"_s, c.left(u"cmdLoad"_s));
    c.move(u"DTPickerDateCaptured"_s, c.left(u"Label2"_s) + 1.5 * c.width(u"Label12"_s),
           c.top(u"Label2"_s) - c.height(u"Label2"_s) / 2);

    // The top is 55 % of usableHeight, e.g. 4686 for a usableHeight of 8520, and the bottom
    // reaches Label2's top.
    c.moveDownTo(u"txtComments"_s, c.left(u"txtComments"_s), usableHeight - 0.45 * usableHeight,
                 usableWidth - c.width(u"comboCondition"_s), c.top(u"Label2"_s));
    placeCommentsLabel(c);
    // widthTo reads the box's present left, so its right edge lines up with txtComments' right;
    // its bottom stops at the comments label placed above.
    c.moveDownTo(
        u"txtConditionComments"_s, c.left(u"txtConditionComments"_s), c.top(u"comboCondition"_s),
        c.widthTo(u"txtConditionComments"_s, c.right(u"txtComments"_s)), c.top(u"lblComments"_s));
    placeConditionLabel(c);

    // The second and third canvases and bars copy the first's final rects, so they must follow the
    // moves of picCanvas and hslPicPicture.
    for (const QString& canvas : {u"picCanvas2"_s, u"picCanvas3"_s})
        c.move(canvas, c.left(u"picCanvas"_s), c.top(u"picCanvas"_s), c.width(u"picCanvas"_s),
               c.height(u"picCanvas"_s));
    for (const QString& bar : {u"hslPicPicture2"_s, u"hslPicPicture3"_s})
        c.move(bar, c.left(u"hslPicPicture"_s), c.top(u"hslPicPicture"_s),
               c.width(u"hslPicPicture"_s), c.height(u"hslPicPicture"_s));
    c.move(u"vslPicPicture"_s, c.right(u"picCanvas"_s), c.top(u"picCanvas"_s),
           c.width(u"vslPicPicture"_s), c.height(u"picCanvas"_s));
    for (const QString& bar : {u"vslPicPicture2"_s, u"vslPicPicture3"_s})
        c.move(bar, c.left(u"vslPicPicture"_s), c.top(u"vslPicPicture"_s),
               c.width(u"vslPicPicture"_s), c.height(u"vslPicPicture"_s));
}

void heightOnlyLayout(Controls& c, const LayoutResult& r)
{
    const double marginY = r.marginY;
    const double usableHeight = r.usableHeight;

    // Only heights follow the window here; the widths return to fixed values, 8970 for SSTab1 and
    // 6438 for the condition box as in fixedMoves.
    c.move(u"SSTab1"_s, c.left(u"SSTab1"_s), c.top(u"SSTab1"_s), 8970,
           usableHeight - 1.5 * c.top(u"SSTab1"_s));
    c.move(u"txtComments"_s, c.left(u"txtComments"_s), usableHeight - 0.45 * usableHeight, 7758,
           usableHeight - c.top(u"comboCondition"_s) - 6 * marginY - 0.005 * usableHeight);
    placeCommentsLabel(c);
    c.moveDownTo(u"txtConditionComments"_s, c.left(u"txtConditionComments"_s),
                 c.top(u"comboCondition"_s), 6438, c.top(u"lblComments"_s));
}

void widthOnlyLayout(Controls& c, const LayoutResult& r)
{
    const double usableWidth = r.usableWidth;

    // Tops and heights return to the fixedMoves values (3712 and 1230, 2640 and 820) and SSTab1 is
    // 8970 high; only the widths follow the window.
    c.move(u"SSTab1"_s, c.left(u"SSTab1"_s), c.top(u"SSTab1"_s), usableWidth, 8970);
    c.move(u"txtComments"_s, c.left(u"txtComments"_s), 3712,
           usableWidth - c.width(u"comboCondition"_s), 1230);
    placeCommentsLabel(c);
    c.move(u"txtConditionComments"_s, c.left(u"txtConditionComments"_s), 2640,
           c.widthTo(u"txtConditionComments"_s, c.right(u"txtComments"_s)), 820);
}

}

LayoutResult arrangedControls(const ui::TwipsGeometry& before, double outerWidth,
                              double outerHeight)
{
    Controls controls(before);
    LayoutResult result;

    fixedMoves(controls);

    const double tabLeft = controls.left(u"SSTab1"_s);
    // With an SSTab1 left of 120, marginX is 240 and marginY 480, so an outer 12000 x 9000 leaves
    // 11760 x 8520 usable.
    result.marginX = text::toInt32Clamped(2 * tabLeft);
    result.marginY = text::toInt32Clamped(4 * tabLeft);
    result.usableWidth = text::toInt32Clamped(outerWidth - result.marginX);
    result.usableHeight = text::toInt32Clamped(outerHeight - result.marginY);

    const bool tall = outerHeight > threshold;
    const bool wide = outerWidth > threshold;
    // Only both dimensions over the threshold give Full; 12000 x 7230 is wide but not tall, so it
    // takes WidthOnly.
    if (tall && wide) {
        result.form = LayoutForm::Full;
        fullLayout(controls, result);
    } else if (tall) {
        result.form = LayoutForm::HeightOnly;
        heightOnlyLayout(controls, result);
        // fullLayout places the condition label itself; the two one-way forms have it placed here,
        // after their moves.
        placeConditionLabel(controls);
    } else if (wide) {
        result.form = LayoutForm::WidthOnly;
        widthOnlyLayout(controls, result);
        placeConditionLabel(controls);
    } else {
        result.form = LayoutForm::Neither;
    }

    result.geometry = controls.geometry();
    return result;
}

}
