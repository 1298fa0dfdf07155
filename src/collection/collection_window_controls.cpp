/*
 * Holds the designed rectangle of each named control of the main window as a constant table of
 * name, left, top, width and height, and turns it into a ui::TwipsGeometry when asked. Each row's
 * numbers are in the coordinates of the control's container: the window's client area for the top
 * row, SSTab1 for a tab page's controls, and a frame or picture box for whatever sits inside one.
 * Nothing here is computed; every number is read from the table as written. Moving a control means
 * editing its row, and moving it into or out of a container means restating its numbers in the new
 * container's coordinates.
 */
#include "collection/collection_window_controls.h"

namespace tessarine::collection {

namespace {

// One control's designed rectangle. The name ties the row to the control that carries the same
// object name, such as ComboManufacturer, which the Description page creates under that name.
struct DesignPlace {
    // Views a UTF-16 string literal, which has static storage, so the table owns no strings and
    // needs no construction at run time.
    QStringView name;
    // Left edge in twips from the left of the control's container. For example, cmdLoad's 7800
    // places it to the right of picCanvas, which starts at 240 and is 7215 wide.
    double left;
    // Top edge in twips from the top of the container. On a tab page this counts from SSTab1's top
    // with the tab strip included, so a page's own rows here start at 360 or further down, never
    // at 0.
    double top;
    // Width in twips, at 1440 twips to the inch; SSTab1's 8890 is about 6.2 inches.
    double width;
    // Height in twips; SSTab1's 6010 is about 4.2 inches.
    double height;
};

// Rows are grouped as the top row and then one block per tab page. Nesting adds offsets:
// txtRecStreet1 at (1080, 720) is inside Frame3 at (240, 600), which is inside FrameAddress at
// (720, 1920), so on the Receipt page it sits at (2040, 3240). comboItemSelection at (3960, 684)
// is a page position inside Frame4's span of 3840–6012 across and 360–1092 down. picPicture2 and
// picPicture3 fill their canvases at 7215 by 4455, while picPicture is 2175 by 1935.
constexpr DesignPlace kDesign[] = {
    // The window's top row.
    {u"lblItem",               120,   48,  492,  288},
    {u"comboItemSelect",       600,    0, 8410,  280},
    {u"cmdNew",                120,  360, 1330,  310},
    {u"cmdDuplicate",         1560,  360, 2530,  310},
    {u"CommandDeleteRecord",  4200,  360, 1330,  310},
    {u"SSTab1",                120,  720, 8890, 6010},

    // Pictures; each picture box in its canvas.
    {u"picCanvas",             240,  480, 7215, 4455},
    {u"picPicture",              0,    0, 2175, 1935},
    {u"picCanvas2",            240,  480, 7215, 4455},
    {u"picPicture2",             0,    0, 7215, 4455},
    {u"picCanvas3",            240,  480, 7215, 4455},
    {u"picPicture3",             0,    0, 7215, 4455},
    {u"vslPicPicture",        7440,  480,  210, 4452},
    {u"vslPicPicture2",       7440,  480,  210, 4452},
    {u"vslPicPicture3",       7440,  480,  210, 4452},
    {u"hslPicPicture",         240, 4920, 7212,  195},
    {u"hslPicPicture2",        240, 4920, 7212,  195},
    {u"hslPicPicture3",        240, 4920, 7212,  195},
    {u"AdoPictures",           240, 5160, 7215,  315},
    {u"Label2",                240, 5520, 1695,  255},
    {u"DTPickerDateCaptured", 2100, 5520, 1570,  370},
    {u"TxtPath",              3840, 5520, 4815,  300},
    {u"cmdLoad",              7800,  480,  852,  612},
    {u"CommandDeletePicture", 7800, 1200,  852,  612},
    {u"lblMultiplier",        7800, 2160,  900,  492},
    {u"txtZoomMultiplier",    7800, 2640,  540,  408},
    {u"UDMultiplier",         8400, 2640,  192,  408},
    {u"cmdZoom",              7800, 3120,  852,  612},
    {u"cmdRestore",           7800, 3840,  852,  612},
    {u"cmdFitPicture",        7800, 4560,  852,  612},

    // Description; each caption label stands above its input, left edges equal.
    {u"lblManufacturer",       360,  480, 1810,  250},
    {u"ComboManufacturer",     360,  720, 1810,  280},
    {u"lblImporter",          2280,  480, 2530,  250},
    {u"ComboImporter",        2280,  720, 2530,  280},
    {u"lblModel",             4920,  480, 3610,  250},
    {u"ComboModel",           4920,  720, 3610,  280},
    {u"lblType",               360, 1080, 2170,  250},
    {u"ComboType",             360, 1320, 2170,  280},
    {u"lblCalOrGauge",        2640, 1080, 3250,  250},
    {u"ComboCalOrGauge",      2640, 1320, 3250,  280},
    {u"lblSerialNumber",      6000, 1080, 1330,  250},
    {u"txtSerialNumber",      6000, 1320, 1330,  300},
    {u"ChkCandR",             7560, 1320,  132,  200},
    {u"lblCandR",             7800, 1320,  780,  250},
    {u"lblAppraisedValue",     360, 1680, 1212,  250},
    {u"txtAppraisedValue",     360, 1920, 1212,  300},
    {u"lblAppraised",         1680, 1680, 1570,  250},
    {u"dtAppraised",          1680, 1920, 1570,  290},
    {u"lblAppraisedBy",       3360, 1680, 3850,  250},
    {u"comboAppraisedBy",     3360, 1920, 3850,  280},
    {u"lblCondition",          360, 2400, 1570,  250},
    {u"comboCondition",        360, 2640, 1570,  280},
    {u"lblConditionComments", 2160, 2400, 6610,  250},
    {u"txtConditionComments", 2160, 2640, 6370, 1090},
    {u"lblComments",           360, 3840, 5410,  250},
    {u"txtComments",           360, 4080, 8170, 1692},
    {u"txtSeqKey",            1200, 3120,  490,  370},
    {u"txtMaxSeqKey",          480, 3120,  490,  370},
    {u"Label12",              7440, 1560, 1210,  490},

    // Receipt; FrameAddress holds the licence row and Frame3, Frame3 the address rows.
    {u"cmdNewRec",             240,  480, 1212,  250},
    {u"cmdRemoveRec",          240,  840, 1212,  250},
    {u"lblRecDate",            240, 1200, 1212,  252},
    {u"DTPickerRecDate",       240, 1440, 1455,  285},
    {u"lblPurchPrice",        1800, 1200, 1212,  252},
    {u"txtPurchPrice",        1800, 1440,  975,  300},
    {u"lblRecSelectPerson",   1560,  480, 1500,  252},
    {u"Line3",                3060,  600,  300,   15},
    {u"Line4",                3060,  600,   15,  720},
    {u"lblRecName",           3360,  480, 1212,  252},
    {u"ComboRecName",         3360,  720, 4572,  280},
    {u"lblRecBusName",        3120, 1200, 1692,  252},
    {u"ComboRecBusName",      3360, 1440, 4572,  280},
    {u"FrameAddress",          720, 1920, 7332, 3852},
    {u"lblRecLic",            1320,  240, 1290,  288},
    {u"txtRecLic",            2640,  240, 3012,  288},
    {u"cmdRecNewPerson",      5880,  240, 1212,  372},
    {u"Frame3",                240,  600, 6852, 3132},
    {u"lblRecStreet1",         360,  720,  612,  252},
    {u"txtRecStreet1",        1080,  720, 5652,  288},
    {u"lblRecStreet2",         360, 1080,  612,  252},
    {u"txtRecStreet2",        1080, 1080, 5652,  288},
    {u"lblRecCity",            360, 1440,  612,  252},
    {u"ComboRecCity",         1080, 1440, 3012,  280},
    {u"lblRecState",           360, 1800,  612,  252},
    {u"ComboRecState",        1080, 1800, 3012,  280},
    {u"lblRecZip",             360, 2160,  612,  252},
    {u"ComboRecZip",          1080, 2160, 1572,  280},

    // Disposition; Frame1 holds the licence row and Frame2, Frame2 the licensee rows.
    {u"cmdNewDisp",            240,  480, 1212,  250},
    {u"cmdRemoveDisp",         240,  840, 1212,  250},
    {u"lblDispDate",           240, 1200, 1212,  252},
    {u"DTPickerDispDate",      240, 1440, 1455,  285},
    {u"lblSalesPrice",        1800, 1200, 1212,  252},
    {u"txtSalesPrice",        1800, 1440,  975,  300},
    {u"lblDispSelectPerson",  1560,  480, 1500,  252},
    {u"Line1",                3060,  600,  300,   15},
    {u"Line2",                3060,  600,   15,  720},
    {u"lblDispName",          3360,  480, 1212,  252},
    {u"ComboDispName",        3360,  720, 4572,  280},
    {u"lblDispBusName",       3120, 1200, 1692,  252},
    {u"ComboDispBusName",     3360, 1440, 4572,  280},
    {u"Frame1",                720, 1920, 7332, 3852},
    {u"lblDispLic",           1320,  240, 1290,  288},
    {u"txtDispLic",           2640,  240, 3012,  288},
    {u"cmdDispNewPers",       5880,  240, 1212,  372},
    {u"Frame2",                240,  600, 6852, 3132},
    {u"lblDispID",             600,  360,  420,  252},
    {u"ComboDispID",          1080,  360, 2892,  280},
    {u"lblDispDOB",           4200,  360,  660,  252},
    {u"DTPickerDispDOB",      4920,  360, 1455,  285},
    {u"lblDispStreet1",        360,  720,  612,  252},
    {u"txtDispStreet1",       1080,  720, 5652,  288},
    {u"lblDispStreet2",        360, 1080,  612,  252},
    {u"txtDispStreet2",       1080, 1080, 5652,  288},
    {u"lblDispCity",           360, 1440,  612,  252},
    {u"ComboDispCity",        1080, 1440, 3012,  280},
    {u"lblDispState",          360, 1800,  612,  252},
    {u"ComboDispState",       1080, 1800, 3012,  280},
    {u"lblDispZip",            360, 2160,  612,  252},
    {u"ComboDispZip",         1080, 2160, 1572,  280},
    {u"CheckKnown",           4560, 1680,  132,  192},
    {u"lblKnown",             4800, 1680, 1212,  252},
    {u"lblDispAlienRes",       240, 2640, 2532,  252},
    {u"ComboDispAlienRes",    2880, 2640, 3612,  280},

    // List Edits.
    {u"Label33",               240,  360, 1335,  255},
    {u"cmbSelectTable",       1440,  360, 2412,  280},
    {u"lblHint1",             4080,  360, 4330,  490},
    {u"DataGridTableEdits",    240,  840, 8415, 4935},

    // Statistics; the Go To Item controls lie in Frame4's area, on the page.
    {u"cmdCriteria",          1200,  600, 1212,  372},
    {u"cmdRefresh",           2520,  600, 1212,  372},
    {u"Frame4",               3840,  360, 2172,  732},
    {u"comboItemSelection",   3960,  684, 1212,  315},
    {u"Command3",             5280,  600,  612,  372},
    {u"cmdPrintRpt",          6120,  600, 1212,  372},
    {u"lblCumulative",         120, 1200, 3732,  225},
    {u"Line5",                 120, 1425, 3732,   15},
    {u"lblItemCount",          120, 1440,  600,  240},
    {u"txtItemCount",          120, 1728,  492,  300},
    {u"lblTotalCost",          720, 1440, 1080,  240},
    {u"txtTotalCost",          720, 1728,  972,  300},
    {u"lblTotCumValue",       1800, 1440, 1080,  240},
    {u"txtTotCumValue",       1800, 1728,  972,  300},
    {u"lblTotCumNetValue",    2880, 1440,  972,  240},
    {u"txtTotCumNetValue",    2880, 1728,  972,  300},
    {u"lblCurrentValues",     4440, 1200, 2052,  225},
    {u"Line6",                4440, 1425, 2052,   15},
    {u"lblTotalValue",        4440, 1440, 1080,  240},
    {u"txtTotalValue",        4440, 1728,  972,  300},
    {u"lblNetValue",          5520, 1440,  972,  240},
    {u"txtNetValue",          5520, 1728,  972,  300},
    {u"lblDispositionedValues", 6720, 1200, 2052, 225},
    {u"Line7",                6720, 1425, 2052,   15},
    {u"lblTotalProceeds",     6720, 1440, 1080,  240},
    {u"txtTotalProceeds",     6720, 1728,  972,  300},
    {u"lblNetProceeds",       7800, 1440,  972,  240},
    {u"txtNetProceeds",       7800, 1728,  972,  300},
    {u"DataGridStatistics",    120, 2160, 8650, 3730},
};

}

// Builds a fresh geometry on each call, with one entry per table row keyed by the control's name.
// Each name view is turned into an owned QString for the key.
ui::TwipsGeometry collectionWindowDesign()
{
    ui::TwipsGeometry design;
    // Rows go in table order, and TwipsRect::of receives the four numbers in the table's column
    // order: left, top, width, height.
    for (const DesignPlace& place : kDesign)
        design.set(place.name.toString(),
                   ui::TwipsRect::of(place.left, place.top, place.width, place.height));
    // The table is constexpr, so nothing a caller does to the returned geometry can change it, and
    // the next call builds the same places again.
    return design;
}

}
