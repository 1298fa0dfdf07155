#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace tessarine::testing {

// What a reader of a shown window would find wrong with its named controls, one line a
// fault: a caption, title, date or box's text wider than the room its control gives it
// (a box's text drawn into its frame included), a date shown with a two-digit year, a grid's
// column narrower than its heading or a text of the rows on show while it is narrower than the
// grid, a check box's box or an option's circle cut by its control, a caption's text running
// up to the control beside it, two visible controls of one parent overlapping (a frame may
// hold the controls drawn over it), a control reaching outside the client area, frame or page
// that holds it.
struct LayoutRules {
    // Controls designed to stand in one place and never shown together may overlap each other.
    QList<QStringList> stacked;
    // Whether texts must fit their controls and keep clear of their neighbours too, or only
    // the places are checked.
    bool texts = true;
};
QStringList layoutFaults(const QWidget& window, const LayoutRules& rules = {});

}
