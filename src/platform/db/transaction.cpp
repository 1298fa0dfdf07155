#include "platform/db/transaction.h"

#include "platform/db/connection.h"

namespace tessarine::db {

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    m_connection.execute(QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_connection.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // A failed rollback leaves SQLite to roll back when the connection closes.
    }
}

void Transaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}

}
