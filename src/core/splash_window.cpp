/*
 * Builds the fixed-size splash dialog with the logo, the product name, the version, a warning and,
 * when the session's licence has a number, that number and its expiration date. Widgets are placed
 * in twips inside a framed box. One window is kept under frmSplash through load and unload.
 * showLoadingStatus shows a blue "Loading ..." line, and waitForOk shows the OK button and runs
 * the dialog modally until OK hides it. Esc and closes from the window system are ignored, so only
 * OK or the program's own code dismisses it.
 */
#include "core/splash_window.h"

#include "app_version.h"
#include "data/session.h"
#include "platform/ui/help_service.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/twips_geometry.h"
#include "platform/ui/window_registry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tessarine::core {

namespace {

// The registry name shared by load and unload.
const QString windowName = QStringLiteral("frmSplash");

QFont splashFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}

SplashWindow::SplashWindow(data::Session& session)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral(" Tessarine "));
    // The size is fixed at 8850 × 4320 twips.
    setFixedSize(ui::twipsToPixels(8850), ui::twipsToPixels(4320));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    static_cast<QFrame*>(m_frame)->setFrameShape(QFrame::Box);
    // The frame sits 120 twips in from the left and top; its right edge falls at 120 + 8590 = 8710
    // twips, inside the width of 8850.
    ui::placeWidget(m_frame, ui::TwipsRect::of(120, 120, 8590, 4050));

    auto* imgLogo = new QLabel(m_frame);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(QPixmap(files::ProgramFolder::file(QStringLiteral("logo.png"))));
    // The logo is stretched to fill its 3732 × 2640 twip box, whatever the picture's own size.
    ui::placeWidget(imgLogo, ui::TwipsRect::of(120, 600, 3732, 2640));

    // Created with no text; fillTexts finds this label and the version and warning labels by
    // object name, so those names must stay as they are.
    QLabel* company = addLabel("lblCompanyProduct_0", QString(), {3780, 120, 4680, 430});
    company->setFont(splashFont(QStringLiteral("Arial"), 18, true));
    company->setAlignment(Qt::AlignRight | Qt::AlignTop);

    QLabel* version = addLabel("lblVersion", QString(), {7620, 480, 840, 190});
    version->setFont(splashFont(QStringLiteral("Arial Narrow"), 7.5, true));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The product-name label serves as the loading line and stays empty until showLoadingStatus.
    m_statusLabel = addLabel("lblProductName", QString(), {4680, 1800, 3610, 290});
    m_statusLabel->setFont(splashFont(QStringLiteral("Arial"), 12, true));

    m_licenceNumberCaption =
        addLabel("lblFFLNumberCaption", QStringLiteral("FFL Number:"), {5160, 1320, 1090, 250});
    m_licenceNumberLabel = addLabel("lblFFLNumber", QString(), {6480, 1320, 1930, 250});
    m_licenceNumberLabel->setFont(splashFont(QStringLiteral("Arial"), 7.5, true));
    m_expirationCaption = addLabel("lblFFLExpirationCaption", QStringLiteral("FFL Expiration:"),
                                   {5160, 1560, 1210, 250});
    m_expirationLabel = addLabel("lblFFLExpiration", QString(), {6480, 1560, 1930, 250});
    m_expirationLabel->setFont(splashFont(QStringLiteral("Arial"), 7.5, true));
    // The licence labels start hidden, and fillTexts shows them only when the licence has a
    // number.
    for (QLabel* hidden :
         {m_licenceNumberCaption, m_licenceNumberLabel, m_expirationCaption, m_expirationLabel})
        hidden->setVisible(false);

    QLabel* warning = addLabel("lblWarning", QString(), {120, 3360, 6970, 550});
    warning->setFont(splashFont(QStringLiteral("Arial"), 10.5, true));
    warning->setWordWrap(true);

    m_okButton = new QPushButton(QStringLiteral("OK"), m_frame);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    ui::placeWidget(m_okButton, ui::TwipsRect::of(7200, 3600, 1260, 345));
    // OK appears only in waitForOk.
    m_okButton->setVisible(false);
    // Hiding a QDialog ends a running exec(), so OK ends the wait in waitForOk.
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::hide);

    // Runs last, because it fills the labels created above.
    fillTexts(session.licence());
}

SplashWindow& SplashWindow::load(data::Session& session)
{
    QWidget* window =
        ui::WindowRegistry::window(windowName, [&session] { return new SplashWindow(session); });
    return *dynamic_cast<SplashWindow*>(window);
}

void SplashWindow::unload()
{
    ui::WindowRegistry::unload(windowName);
}

QLabel* SplashWindow::addLabel(const char* name, const QString& text, const QRect& twips)
{
    auto* label = new QLabel(text, m_frame);
    label->setObjectName(QString::fromLatin1(name));
    // The QRect only carries four twip numbers, which are converted on placement.
    ui::placeWidget(label, ui::TwipsRect::of(twips.x(), twips.y(), twips.width(), twips.height()));
    return label;
}

void SplashWindow::fillTexts(const data::LicenceData& licence)
{
    ui::HelpService::setHelpFile(files::ProgramFolder::file(QStringLiteral("TARVEX.chm")));
    findChild<QLabel*>(QStringLiteral("lblVersion"))
        ->setText(QStringLiteral("Version %1.%2.%3")
                      .arg(kVersionMajor)
                      .arg(kVersionMinor)
                      .arg(kVersionRevision));
    findChild<QLabel*>(QStringLiteral("lblCompanyProduct_0"))->setText(QStringLiteral("Tessarine"));
    findChild<QLabel*>(QStringLiteral("lblWarning"))
        ->setText(QStringLiteral("WARNING:  Get ATF approval before using as Alternate Record."));

    const QString number = licence.licenceNumber();
    // Without a licence number, the number and the expiration date both stay hidden.
    if (number.isEmpty())
        return;
    m_licenceNumberLabel->setText(number);
    m_licenceNumberLabel->setVisible(true);
    m_licenceNumberCaption->setVisible(true);
    // The expiration is shown as a short date in the regional format.
    m_expirationLabel->setText(text::Regional::shortDate(licence.expirationDate().date()));
    m_expirationLabel->setVisible(true);
    m_expirationCaption->setVisible(true);
}

void SplashWindow::showLoadingStatus()
{
    // The label's own palette is copied and changed, so only this label turns blue.
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    m_statusLabel->setPalette(palette);
    m_statusLabel->setText(QStringLiteral("Loading ... "));
    m_statusLabel->setVisible(true);
}

void SplashWindow::waitForOk()
{
    m_okButton->setVisible(true);
    // Hidden first so that exec() shows it again as a modal dialog; exec() returns once OK hides
    // it.
    hide();
    exec();
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // No Cancel button: Esc must not stand for OK.
    if (event->key() == Qt::Key_Escape)
        return;
    // Other keys get QDialog's handling, such as Enter pressing a default button.
    QDialog::keyPressEvent(event);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // Spontaneous close events come from the window system, such as Alt+F4, and are ignored;
    // close() called from the program's own code still goes through.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}
