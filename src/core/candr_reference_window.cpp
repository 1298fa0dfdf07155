/*
 * Shows the C&R reference dialog: a quoted passage and five link labels in two groups, placed from
 * a twips design table. Each link writes an internet-shortcut file TEMPn.URL in the program folder
 * when the window opens, with its target read from the program settings. A left click on a label
 * opens its shortcut and marks the label visited. The files are removed once, when the dialog
 * finishes.
 */
#include "core/candr_reference_window.h"

#include "core/app_settings.h"
#include "platform/ui/window_design.h"
#include "data/databases.h"
#include "platform/files/file_error.h"
#include "platform/files/file_ops.h"
#include "platform/files/launcher.h"
#include "platform/files/line_file.h"
#include "platform/ui/faces.h"
#include "platform/ui/help_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/step.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

constexpr double designWidth = 6990;
constexpr double designHeight = 5100;

// clang-format off
constexpr ui::DesignPlace kDesign[] = {
    {u"Text1",    240,  120, 6495, 1335},
    {u"Label1",   240, 1680, 6495,  330},
    {u"lblURL_0", 480, 2100, 6015,  255},
    {u"lblURL_1", 480, 2460, 6015,  255},
    {u"lblURL_2", 480, 2460, 6015,  255},
    {u"Label2",   240, 3000, 6495,  330},
    {u"lblURL_3", 480, 3420, 6015,  255},
    {u"lblURL_4", 480, 3780, 6015,  255},
};
// clang-format on

const QColor linkColour(0, 0, 255);
// The colour a label takes once its link has been opened.
const QColor visitedColour(125, 2, 113);

QFont headingFont()
{
    return ui::windowFace(u"Arial Black"_s, 11);
}

QString linkCaption(int index)
{
    switch (index) {
    case 0:
        return u"Firearms Curios and Relics List, ATF P 5300.11"_s;
    case 1:
        // Label 1 is hidden in the constructor; label 2 has the same place in the design table.
        return u"Place holder for control array"_s;
    case 2:
        return u"C and R Listserver"_s;
    case 3:
        return AppSettings::collectorsSiteName() + u" Home Page"_s;
    default:
        return u"Civilian Marksmanship Program"_s;
    }
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}

CandRReferenceWindow::CandRReferenceWindow()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmAboutCandRLic"_s);
    setWindowTitle(u" Tessarine About C&R Licenses"_s);
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    ui::namedControl<QPlainTextEdit>(this, u"Text1")
        ->setPlainText(
            u"\"The sole intent and purpose of the collector's license is to enable a firearms "
            u"collector to\n"
            u"obtain a curio or relic from outside his or her State of residence.\"\n"
            u"\n"
            u"Federal Firearms Regulations Reference Guide, 2000, ATF P 5300.4(01-00), page 120"_s);
    ui::namedControl<QLabel>(this, u"Label1", u"C and R References"_s)->setFont(headingFont());
    ui::namedControl<QLabel>(this, u"Label2", u"Some Related Web Sites"_s)->setFont(headingFont());

    QFont linkFont(u"MS Sans Serif"_s);
    linkFont.setPointSizeF(8);
    linkFont.setUnderline(true);
    for (int index = 0; index < int(m_linkLabels.size()); ++index) {
        // Labels are named lblURL_0 to lblURL_4 to match the design table, and each is kept by its
        // index for the event filter to look up.
        QLabel* label = ui::namedControl<QLabel>(this, QString(u"lblURL_" + QString::number(index)),
                                                 linkCaption(index));
        label->setFont(linkFont);
        setTextColour(label, linkColour);
        label->setCursor(Qt::PointingHandCursor);
        // The dialog filters the labels' events, so a click on a label reaches eventFilter.
        label->installEventFilter(this);
        m_linkLabels[size_t(index)] = label;
    }
    // Hiding label 1 leaves only label 2 showing at that place.
    m_linkLabels[1]->hide();

    ui::placeNamedControls(*this, ui::designGeometry(kDesign));
    placeLinks();
}

CandRReferenceWindow::~CandRReferenceWindow() = default;

QString CandRReferenceWindow::shortcutFile(int linkNumber)
{
    return data::programFile(u"TEMP%1.URL"_s.arg(linkNumber));
}

void CandRReferenceWindow::placeLinks()
{
    ui::HelpService::setHelpFile(data::programFile(u"TARVEX.chm"_s));
    // A pointer image that does not load leaves the designed hand.
    const QPixmap pointer(data::programFile(u"Point02.ico"_s));
    for (int number = 1; number <= AppSettings::linkCount; ++number) {
        // A pointer image that loads replaces the pointing hand, with its hot spot at the image's
        // top left corner.
        if (!pointer.isNull())
            m_linkLabels[size_t(number - 1)]->setCursor(QCursor(pointer, 0, 0));
        // A file that cannot be written leaves its link opening nothing; the window opens.
        ui::step([number] {
            // Link number n writes TEMPn.URL holding linkTarget(n - 1), so lblURL_3 opens
            // TEMP4.URL with the target of Links/Target4.
            files::writeLines(
                shortcutFile(number),
                {u"[InternetShortcut]"_s, u"URL="_s + AppSettings::linkTarget(number - 1)});
        });
    }
}

void CandRReferenceWindow::done(int result)
{
    unload();
    // The shortcut files are removed before the dialog closes, however it is closed.
    QDialog::done(result);
}

void CandRReferenceWindow::unload()
{
    // The flag makes unload run once, even when the dialog is finished more than once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    for (int number = 1; number <= AppSettings::linkCount; ++number) {
        const QString path = shortcutFile(number);
        // Only files that exist are removed; each removal is its own step, so one failure does not
        // keep the others.
        if (QFile::exists(path))
            ui::step([&] { files::removeFile(path); });
    }
}

bool CandRReferenceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only releases of the left button on one of the link labels open a link; other widgets
        // and buttons fall through.
        const auto it = std::find(m_linkLabels.begin(), m_linkLabels.end(), watched);
        if (it != m_linkLabels.end())
            openLink(int(it - m_linkLabels.begin()));
    }
    // The event is passed on and never consumed, so the label still gets its own handling.
    return QDialog::eventFilter(watched, event);
}

void CandRReferenceWindow::openLink(int index)
{
    // A link that opens nothing says nothing.
    files::Launcher::openInternetShortcut(shortcutFile(index + 1));
    // The label is marked visited whether or not the shortcut opened anything.
    setTextColour(m_linkLabels[size_t(index)], visitedColour);
}

}
