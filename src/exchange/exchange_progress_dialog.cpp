/*
 * Shows the counts of an export or import. start resets two timers and paints zero; advance
 * repaints at most every 100 ms and shows the dialog only once the run passes 400 ms; finish hides
 * it and invalidates both timers. Each repaint handles pending events except user input, so other
 * windows keep painting.
 */
#include "exchange/exchange_progress_dialog.h"

#include "platform/ui/message_service.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

// A short run finishes before anything shows; the windows repaint about ten times a second.
constexpr qint64 showAfterMs = 400;
constexpr qint64 repaintEveryMs = 100;

}

ExchangeProgressDialog::ExchangeProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmExchangeProgress"_s);
    setWindowTitle(ui::applicationTitle());
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_count = new QLabel(this);
    m_count->setObjectName(u"lblCount"_s);
    m_count->setMinimumWidth(300);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(u"barProgress"_s);
    layout->addWidget(m_count);
    layout->addWidget(m_bar);
}

void ExchangeProgressDialog::start(const QString& heading)
{
    m_heading = heading;
    m_running.start();
    m_sinceRepaint.start();
    advance(0, 0);
}

void ExchangeProgressDialog::advance(qsizetype done, qsizetype total)
{
    // A done of 0 always repaints, and so does a call after finish, when the timer is invalid.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < repaintEveryMs && done != 0)
        return;
    m_sinceRepaint.restart();
    m_count->setText(total > 0 ? u"%1: %2 of %3"_s.arg(m_heading).arg(done).arg(total)
                               : u"%1: %2"_s.arg(m_heading).arg(done));
    if (total > 0) {
        m_bar->setRange(0, 1000);
        // The bar is scaled to 0..1000. For example, 37 of 250 gives 37000 / 250 = 148.
        m_bar->setValue(int(done * 1000 / total));
    } else {
        // A 0..0 range turns the bar into a busy indicator while the total is not known.
        m_bar->setRange(0, 0);
    }
    if (!isVisible() && m_running.elapsed() >= showAfterMs)
        show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ExchangeProgressDialog::finish()
{
    hide();
    m_running.invalidate();
    m_sinceRepaint.invalidate();
}

void ExchangeProgressDialog::closeEvent(QCloseEvent* event)
{
    // A run is not broken off half way.
    event->ignore();
}

}
