/*
 * Places the utilities window's named controls: each row gives a control's name and four design
 * numbers, and utilitiesWindowDesign turns the table into the twips geometry that
 * ui::placeNamedControls applies in UtilitiesWindow::buildControls. The hidden OptSelUtilitie_0
 * sits apart from the five visible options.
 */
#include "exchange/utilities_window_controls.h"

#include "platform/ui/window_design.h"

namespace tessarine::exchange {

namespace {

// clang-format off
constexpr ui::DesignPlace kDesign[] = {
    {u"Label1_4",          960,  240, 5895,  255},
    {u"Label2",            360,  840, 2175,  255},
    {u"OptSelUtilitie_3",  600, 1200,  255,  255},
    {u"Label1_2",          960, 1200, 6735,  255},
    {u"OptSelUtilitie_4",  600, 1560,  255,  255},
    {u"Label1_3",          960, 1560, 6735,  255},
    {u"Label3",            360, 2160, 2175,  255},
    {u"OptSelUtilitie_1",  600, 2520,  255,  255},
    {u"Label1_0",          960, 2520, 6735,  255},
    {u"Label4",            960, 2880, 6735,  255},
    {u"OptSelUtilitie_2",  600, 3240,  255,  255},
    {u"Label1_1",          960, 3240, 6735,  255},
    {u"OptSelUtilitie_5",  600, 3600,  255,  255},
    {u"Label1_5",          960, 3600, 6735,  255},
    {u"OptSelUtilitie_0", 7320,  360,  255,  255},
    {u"anmAVI",           1320, 4320, 4935,  615},
    {u"Command1",         6480, 4440, 1095,  375},
};
// clang-format on

}

ui::TwipsGeometry utilitiesWindowDesign()
{
    return ui::designGeometry(kDesign);
}

}
