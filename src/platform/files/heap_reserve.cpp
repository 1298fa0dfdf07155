#include "platform/files/heap_reserve.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

// The sanitizers bring an allocator of their own, which the reservation would not reach.
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(__SANITIZE_ADDRESS__)
#define TESSARINE_HEAP_RESERVE 1
#endif

namespace tessarine::files {

qint64 HeapReserve::forReading(const QString& databaseFile)
{
    constexpr qint64 largestCollection = 128 * 1024 * 1024;
    return std::min(largestCollection, 3 * QFileInfo(databaseFile).size());
}

#ifdef TESSARINE_HEAP_RESERVE

namespace {

// glibc's own padding of the heap's growth and of its trims.
constexpr int defaultTopPad = 128 * 1024;

}

HeapReserve::HeapReserve(qint64 bytes)
{
    if (bytes <= 0)
        return;
    const int pad = int(std::min<qint64>(bytes, INT_MAX));
    // Growth and trims keep this much free at the top of the heap, so what is made present
    // below stays there until it is used.
    if (mallopt(M_TOP_PAD, pad) != 1)
        return;
    m_reserved = true;
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    // A block one page larger than the free top makes the heap grow by the padding; freed, it
    // joins the top again.
    if (const std::size_t top = mallinfo2().keepcost; top < std::size_t(pad)) {
        void* volatile grown = std::malloc(top + page);
        std::free(grown);
    }
    char* const end = static_cast<char*>(sbrk(0));
    const auto topStart = reinterpret_cast<std::uintptr_t>(end - mallinfo2().keepcost);
    char* const from = reinterpret_cast<char*>((topStart + page - 1) & ~(page - 1));
    if (from >= end)
        return;
    // The top is free memory of the heap: the calls only choose its pages and make them
    // present, and the heap may be used meanwhile. Large pages, where the system has them,
    // leave a page's first write nothing to fault on for 512 times as much memory.
    madvise(from, std::size_t(end - from), MADV_HUGEPAGE);
    m_making =
        std::thread([from, end] { madvise(from, std::size_t(end - from), MADV_POPULATE_WRITE); });
}

HeapReserve::~HeapReserve()
{
    if (m_making.joinable())
        m_making.join();
    if (m_reserved)
        mallopt(M_TOP_PAD, defaultTopPad);
}

#else

HeapReserve::HeapReserve(qint64) { }

HeapReserve::~HeapReserve() = default;

#endif

}
