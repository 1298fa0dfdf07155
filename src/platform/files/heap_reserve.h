#pragma once

#include <QString>
#include <QtGlobal>

#include <thread>

namespace tessarine::files {

// While it lives, the next bytes of the process's heap are present, made so by one call to
// the kernel on a thread of its own while the start goes on to read the collection into
// them, instead of one page at a time as each is first written: on a virtual machine a page
// fault can cost more than filling the page. Afterwards the heap gives back what is left of it
// as it did before. Does nothing where the kernel or the C library offers no such call.
class HeapReserve {
public:
    explicit HeapReserve(qint64 bytes);
    // What reading the collection in a database file into memory takes: about three times
    // the file's size, but no more than the largest collection needs (a file can be larger
    // than its collection: pictures' rows, space not yet compacted away).
    static qint64 forReading(const QString& databaseFile);
    ~HeapReserve();
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;

private:
    bool m_reserved = false;
    std::thread m_making;
};

}
