#include "platform/ui/combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace tessarine::ui {

namespace {

// The entries as one list of texts: a list set whole costs no item objects, and its entries
// are chosen, never edited in the drop-down.
class EntryModel final : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
};

// A plain ASCII unit folded as QChar::toCaseFolded folds it.
char16_t foldedAscii(char16_t code)
{
    return code >= u'A' && code <= u'Z' ? char16_t(code + (u'a' - u'A')) : code;
}

// a before b as QString::compare ignoring case orders them; the plain ASCII units every
// list is mostly made of are compared here, the rest by QString::compare.
bool beforeIgnoringCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype at = 0; at < common; ++at) {
        const char16_t x = a[at].unicode();
        const char16_t y = b[at].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(at).compare(b.sliced(at), Qt::CaseInsensitive) < 0;
        if (foldedAscii(x) != foldedAscii(y))
            return foldedAscii(x) < foldedAscii(y);
    }
    return a.size() < b.size();
}

// The stable sort that letter case does not order, as QString::compare ignoring case sorts:
// every entry is folded once into one buffer, so the comparisons are plain ones over it.
QStringList sortedIgnoringCase(const QStringList& entries)
{
    qsizetype units = 0;
    for (const QString& entry : entries)
        units += entry.size();
    const auto folded = std::make_unique_for_overwrite<char16_t[]>(std::size_t(units));
    std::vector<QStringView> keys;
    keys.reserve(std::size_t(entries.size()));
    char16_t* out = folded.get();
    for (const QString& entry : entries) {
        char16_t* const start = out;
        for (const QChar unit : entry) {
            const char16_t code = unit.unicode();
            *out++ = code < 0x80 ? foldedAscii(code) : unit.toCaseFolded().unicode();
        }
        keys.emplace_back(start, out - start);
    }
    std::vector<qsizetype> order(std::size_t(entries.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return keys[std::size_t(a)] < keys[std::size_t(b)];
    });
    QStringList sorted;
    sorted.reserve(entries.size());
    for (const qsizetype index : order)
        sorted.append(entries[index]);
    return sorted;
}

}

ComboBox::ComboBox(Order order, QWidget* parent)
    : QComboBox(parent)
    , m_order(order)
{
    setModel(new EntryModel(this));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::textTyped);
}

void ComboBox::addEntry(const QString& text)
{
    int at = count();
    if (isSorted()) {
        int low = 0;
        while (low < at) {
            const int middle = low + (at - low) / 2;
            if (QString::compare(itemText(middle), text, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                at = middle;
        }
    }
    if (count() > 0) {
        insertItem(at, text);
        return;
    }
    // Qt selects the first entry put into an empty list; the list keeps what it showed.
    const QString shown = currentText();
    {
        const QSignalBlocker quiet(this);
        insertItem(at, text);
        setCurrentIndex(-1);
        setEditText(shown);
    }
}

void ComboBox::setEntries(QStringList entries)
{
    // The lists come ordered from their queries; only an unordered one pays for the sort.
    if (isSorted() && !std::is_sorted(entries.cbegin(), entries.cend(), beforeIgnoringCase))
        entries = sortedIgnoringCase(entries);
    const QString shown = currentText();
    const QSignalBlocker quiet(this);
    static_cast<QStringListModel*>(model())->setStringList(entries);
    setCurrentIndex(-1);
    setEditText(shown);
}

void ComboBox::clearEntries()
{
    clear();
    clearEditText();
}

void ComboBox::setShownText(const QString& text)
{
    setCurrentIndex(-1);
    setEditText(text);
}

// Enter would pick an entry that equals the typed text; it goes on to the window instead.
void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// A typed text is no entry of the list, even when it starts from one.
void ComboBox::textTyped()
{
    if (currentIndex() < 0)
        return;
    QLineEdit* edit = lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(-1);
        edit->setText(typed);
        edit->setCursorPosition(cursor);
    }
    emit currentIndexChanged(-1);
}

}
