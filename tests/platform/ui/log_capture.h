/*
 * Installs a message handler that appends every Qt log message to one function-static list. The
 * list is cleared on construction, and the previous handler is restored on destruction. Captures
 * alive at the same time share that list.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the log messages written while it exists.
class LogCapture {
public:
    LogCapture()
    {
        collected().clear();
        m_previous = qInstallMessageHandler(&LogCapture::collect);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const { return collected(); }

private:
    static QStringList& collected()
    {
        static QStringList messages;
        return messages;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        collected().append(message);
    }

    QtMessageHandler m_previous;
};
