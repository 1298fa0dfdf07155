/*
 * Builds the fixed-size About dialog from a design table of twips places, creating each named
 * control and then setting its fonts, wrapping and frame styles. Texts are filled in by name once
 * all controls are placed. The System Info button and the free function both start the system
 * information tool named in the program settings, and tell the user when it cannot be started.
 */
#include "core/about_window.h"

#include "app_version.h"
#include "core/app_settings.h"
#include "platform/ui/window_design.h"
#include "data/databases.h"
#include "platform/files/launcher.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

constexpr double designWidth = 5730;
constexpr double designHeight = 3550;

// clang-format off
constexpr ui::DesignPlace kDesign[] = {
    {u"picIcon",         240,  240,  540,  540},
    {u"lblTitle",       1050,  240, 3885,  480},
    {u"lblVersion",     1050,  780, 3885,  225},
    {u"lblDescription", 1050, 1125, 3885, 1170},
    {u"Line1_0",         112, 1687, 5225,   15},
    {u"Line1_1",          98, 1702, 5240,   15},
    {u"lblDisclaimer",   255, 2625, 3870,  825},
    {u"cmdOK",          4245, 2625, 1260,  345},
    {u"cmdSysInfo",     4260, 3075, 1245,  345},
};
// clang-format on

}

AboutWindow::AboutWindow()
    : QDialog(nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmAbout"_s);
    // The dialog's size comes from the same twips design as its controls, converted to pixels, so
    // it cannot be resized away from the layout.
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    auto* icon = ui::namedControl<QLabel>(this, u"picIcon");
    // The icon pixmap is taken at 540 twips, the designed width and height of picIcon, so it fills
    // its place.
    icon->setPixmap(QApplication::windowIcon().pixmap(ui::twipsToPixels(540)));
    QLabel* title = ui::namedControl<QLabel>(this, u"lblTitle");
    QFont large = title->font();
    // A base size of 8 points becomes 12 points, in bold.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    title->setFont(large);
    // The version label is created here with no text; fillTexts later finds it by name, so it must
    // exist before that call.
    ui::namedControl<QLabel>(this, u"lblVersion");
    // The description's text starts at the label's top, clear of the separator that crosses
    // the label's lower half.
    auto* description = ui::namedControl<QLabel>(this, u"lblDescription");
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The etched separator: a dark line over a light one.
    ui::namedControl<QFrame>(this, u"Line1_0")->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    ui::namedControl<QFrame>(this, u"Line1_1")->setFrameStyle(QFrame::HLine | QFrame::Raised);
    ui::namedControl<QLabel>(this, u"lblDisclaimer")->setWordWrap(true);
    auto* ok = ui::namedControl<QPushButton>(this, u"cmdOK", u"OK"_s);
    ok->setDefault(true);
    auto* sysInfo = ui::namedControl<QPushButton>(this, u"cmdSysInfo", u"&System Info..."_s);
    connect(ok, &QPushButton::clicked, this, &AboutWindow::confirm);
    connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::showSystemInfo);

    // The controls are placed before the texts are filled, and fillTexts relies on every named
    // label having been created first.
    ui::placeNamedControls(*this, ui::designGeometry(kDesign));
    fillTexts();
}

void AboutWindow::fillTexts()
{
    // Pointing the help service at the program's help file makes help requested from this dialog
    // open that file.
    ui::HelpService::setHelpFile(data::programFile(u"TARVEX.chm"_s));
    const QString title = ui::applicationTitle();
    setWindowTitle(u"About "_s + title);
    findChild<QLabel*>(u"lblVersion"_s)
        ->setText(
            u"Version %1.%2.%3"_s.arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    findChild<QLabel*>(u"lblTitle"_s)->setText(title);
    findChild<QLabel*>(u"lblDescription"_s)
        ->setText(u"Your gun collection management and enjoyment software."_s);
    findChild<QLabel*>(u"lblDisclaimer"_s)
        ->setText(u"Warning:  Do not use for ATF recordkeeping without prior ATF Approval."_s);
}

void AboutWindow::confirm()
{
    // accept closes the modal dialog with the Accepted result.
    accept();
}

void AboutWindow::showSystemInfo()
{
    startSystemInformation();
}

void startSystemInformation()
{
    // When the command starts, nothing is shown; only a failed start brings up the message box.
    if (files::Launcher::startCommand(AppSettings::systemInfoTool()))
        return;
    ui::msgBox(u"System Information Is Unavailable At This Time"_s, u"TARVEX System Info Error"_s);
}

}
