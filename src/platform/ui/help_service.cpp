#include "platform/ui/help_service.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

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
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".html");
}

void HelpService::installF1()
{
    static F1Filter* filter = nullptr;
    if (!filter) {
        filter = new F1Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

void HelpService::showHelp()
{
    if (!helpFilePath().isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(helpPage()));
}

}
