/*
 * Keeps one help file path for the process and opens the HTML page that sits beside that file,
 * with the same complete base name, in the system's viewer. Once installF1 runs, F1 pressed in any
 * widget of the application opens the page. A missing page, or no program to show it, gives a
 * warning box.
 */
#include "platform/ui/help_service.h"

#include "platform/files/launcher.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace tessarine::ui {

namespace {

QString& helpFilePath()
{
    static QString path;
    return path;
}

class F1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    // A filter on the application sees the events of every object. Returning true stops the F1 key
    // from reaching the widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
            && watched->isWidgetType()) {
            HelpService::showHelp();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}

void HelpService::setHelpFile(const QString& path)
{
    helpFilePath() = path;
}

QString HelpService::helpFile()
{
    return helpFilePath();
}

QString HelpService::helpPage()
{
    const QFileInfo info(helpFilePath());
    // For example, "app/guide.v2.chm" gives "app/guide.v2.html", because completeBaseName keeps
    // the inner dots.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".html");
}

void HelpService::installF1()
{
    // The static pointer makes repeated calls install a single filter, which the application owns.
    static F1Filter* filter = nullptr;
    if (!filter) {
        filter = new F1Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

void HelpService::showHelp()
{
    // With no help file set, F1 is still swallowed by the filter and nothing is shown.
    if (helpFilePath().isEmpty())
        return;
    const QString page = helpPage();
    const QString name = QFileInfo(page).fileName();
    if (!QFileInfo::exists(page))
        msgBox(u"The help page "_s + name
                   + u" could not be opened: it is not in the program "
                     u"folder."_s,
               applicationTitle(), MsgButtons::Ok, MsgIcon::Warning);
    else if (!files::Launcher::openFile(page))
        msgBox(u"The help page "_s + name
                   + u" could not be opened: no program to show it was "
                     u"found."_s,
               applicationTitle(), MsgButtons::Ok, MsgIcon::Warning);
}

}
