#include "platform/ui/entry_order.h"

#include <QVarLengthArray>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string_view>
#include <utility>

namespace tessarine::ui {

namespace {

// More changed entries than this cost less as one sort than placed one by one.
constexpr qsizetype kMostChangedInPlace = 64;

// A plain ASCII unit folded as QChar::toCaseFolded folds it.
char16_t foldedAscii(char16_t code)
{
    return code >= u'A' && code <= u'Z' ? char16_t(code + (u'a' - u'A')) : code;
}

// Writes text folded a character at a time, a surrogate pair as the one character it is; out
// needs room for text.size() units and is left past the last one written.
void writeFolded(QStringView text, char16_t*& out)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t code = text[at].unicode();
        if (code < 0x80) {
            *out++ = foldedAscii(code);
        } else if (QChar::isHighSurrogate(code) && at + 1 < text.size()
                   && text[at + 1].isLowSurrogate()) {
            const char32_t folded =
                QChar::toCaseFolded(QChar::surrogateToUcs4(code, text[++at].unicode()));
            if (QChar::requiresSurrogates(folded)) {
                *out++ = QChar::highSurrogate(folded);
                *out++ = QChar::lowSurrogate(folded);
            } else {
                *out++ = char16_t(folded);
            }
        } else {
            *out++ = char16_t(QChar::toCaseFolded(char32_t(code)));
        }
    }
}

int compareFolded(QStringView a, QStringView b)
{
    QVarLengthArray<char16_t, 64> foldedA(a.size());
    QVarLengthArray<char16_t, 64> foldedB(b.size());
    char16_t* endA = foldedA.data();
    char16_t* endB = foldedB.data();
    writeFolded(a, endA);
    writeFolded(b, endB);
    return std::u16string_view(foldedA.data(), std::size_t(endA - foldedA.data()))
        .compare(std::u16string_view(foldedB.data(), std::size_t(endB - foldedB.data())));
}

// The stable sort of the entries in the list's order, as indexes of the entries.
std::vector<qsizetype> sortedOrder(const QStringList& entries)
{
    qsizetype units = 0;
    for (const QString& entry : entries)
        units += entry.size();
    FoldedTexts folded(entries.size(), units);
    for (const QString& entry : entries)
        folded.append(entry);
    std::vector<qsizetype> order(std::size_t(entries.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return folded.at(a) < folded.at(b); });
    return order;
}

}

// The plain ASCII units every list is mostly made of are compared here, the rest folded.
int compareIgnoringCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype at = 0; at < common; ++at) {
        const char16_t x = a[at].unicode();
        const char16_t y = b[at].unicode();
        if (x >= 0x80 || y >= 0x80)
            return compareFolded(a.sliced(at), b.sliced(at));
        if (foldedAscii(x) != foldedAscii(y))
            return foldedAscii(x) < foldedAscii(y) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

FoldedTexts::FoldedTexts(qsizetype count, qsizetype units)
    : m_units(std::make_unique_for_overwrite<char16_t[]>(std::size_t(units)))
    , m_end(m_units.get())
{
    m_ends.reserve(std::size_t(count));
}

void FoldedTexts::append(QStringView text)
{
    writeFolded(text, m_end);
    m_ends.push_back(m_end - m_units.get());
}

EntryOrder::EntryOrder(QStringList entries, std::vector<qint64> keys, bool sorted)
    : m_entries(std::move(entries))
    , m_keys(std::move(keys))
    , m_sorted(sorted)
{
    // The lists come ordered from their queries; only an unordered one pays for the sort.
    const bool inOrder = !sorted
        || std::is_sorted(
            m_entries.cbegin(), m_entries.cend(),
            [](const QString& a, const QString& b) { return compareIgnoringCase(a, b) < 0; });
    if (inOrder) {
        m_shownFrom.resize(std::size_t(m_entries.size()));
        std::iota(m_shownFrom.begin(), m_shownFrom.end(), 0);
    } else {
        m_shownFrom = sortedOrder(m_entries);
    }
}

QStringList EntryOrder::shown() const
{
    if (std::is_sorted(m_shownFrom.cbegin(), m_shownFrom.cend()))
        return m_entries;
    QStringList shown;
    shown.reserve(m_entries.size());
    for (const qsizetype from : m_shownFrom)
        shown.append(m_entries[from]);
    return shown;
}

std::optional<qint64> EntryOrder::keyAt(qsizetype place) const
{
    const std::size_t from = std::size_t(m_shownFrom[std::size_t(place)]);
    if (from >= m_keys.size())
        return std::nullopt;
    return m_keys[from];
}

// Entry a (of entries) is shown before entry b: in the list's order, equal ones as they came.
bool EntryOrder::before(qsizetype a, qsizetype b, const QStringList& entries) const
{
    if (m_sorted) {
        if (const int order = compareIgnoringCase(entries[a], entries[b]); order != 0)
            return order < 0;
    }
    return a < b;
}

// The new entries are the old ones with the run between a common start and a common end
// replaced. The entries kept keep their order among themselves, as their sort keys and the
// order they came in both stay; each entry of the run is then placed among them. The keys
// the entries carry follow their entries, whatever they are.
std::optional<EntryRowChanges> EntryOrder::refill(const QStringList& entries,
                                                  const std::vector<qint64>& keys)
{
    const QStringList& previous = m_entries;
    const qsizetype oldCount = previous.size();
    const qsizetype newCount = entries.size();
    const qsizetype common = std::min(oldCount, newCount);
    qsizetype start = 0;
    while (start < common && previous[start] == entries[start])
        ++start;
    qsizetype sameEnd = 0;
    while (sameEnd < common - start
           && previous[oldCount - 1 - sameEnd] == entries[newCount - 1 - sameEnd])
        ++sameEnd;
    const qsizetype removedEnd = oldCount - sameEnd;
    const qsizetype addedEnd = newCount - sameEnd;
    if ((removedEnd - start) + (addedEnd - start) > kMostChangedInPlace)
        return std::nullopt;

    EntryRowChanges changes;
    std::vector<qsizetype> kept;
    kept.reserve(std::size_t(newCount));
    for (std::size_t place = 0; place < m_shownFrom.size(); ++place) {
        const qsizetype from = m_shownFrom[place];
        if (from < start)
            kept.push_back(from);
        else if (from >= removedEnd)
            kept.push_back(from + (newCount - oldCount));
        else
            changes.removed.push_back(qsizetype(place));
    }
    std::vector<qsizetype> added(std::size_t(addedEnd - start));
    std::iota(added.begin(), added.end(), start);
    const auto inOrder = [&](qsizetype a, qsizetype b) { return before(a, b, entries); };
    std::sort(added.begin(), added.end(), inOrder);

    m_shownFrom.clear();
    m_shownFrom.reserve(std::size_t(newCount));
    auto keptFrom = kept.cbegin();
    for (const qsizetype index : added) {
        const auto place = std::partition_point(keptFrom, kept.cend(),
                                                [&](qsizetype k) { return inOrder(k, index); });
        m_shownFrom.insert(m_shownFrom.end(), keptFrom, place);
        changes.inserted.push_back(qsizetype(m_shownFrom.size()));
        m_shownFrom.push_back(index);
        keptFrom = place;
    }
    m_shownFrom.insert(m_shownFrom.end(), keptFrom, kept.cend());
    m_entries = entries;
    m_keys = keys;
    return changes;
}

}
