#pragma once

namespace tessarine::db {

class Connection;

// BEGIN on construction; rolls back on destruction unless committed. The destructor
// never throws.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

}
