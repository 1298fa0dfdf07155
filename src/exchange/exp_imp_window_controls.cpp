/*
 * Keeps the export and import window's control places as one table, each entry a control's
 * designed name and four numbers in twips, and hands the whole table to designGeometry to build
 * the window's geometry.
 */
#include "exchange/exp_imp_window_controls.h"

#include "platform/ui/window_design.h"

namespace tessarine::exchange {

namespace {

// clang-format off
constexpr ui::DesignPlace kDesign[] = {
    {u"Label2",        240,  360, 5295,  615},
    {u"lblAction",     595, 1200, 1215,  255},
    {u"cmbData",      1920, 1200, 3252,  280},
    {u"Label1",        475, 1680, 1335,  255},
    {u"cmbSeparator", 1920, 1680,  550,  280},
    {u"LblFile",       240, 2160, 1570,  260},
    {u"txtFileName",  1920, 2160, 5412,  288},
    {u"lblHeader",     240, 2640, 1570,  250},
    {u"chkHeadings",  1920, 2640,  255,  255},
    {u"anmAVI",        240, 3120, 4215,  615},
    {u"Command1",     4680, 3120, 1332,  615},
    {u"Command2",     6120, 3120, 1332,  615},
};
// clang-format on

}

ui::TwipsGeometry expImpWindowDesign()
{
    return ui::designGeometry(kDesign);
}

}
