/*
 * Builds a fixed-size modal list of persons who share a name. The caller adds entries with
 * addEntry, runs the dialog, then reads chosenPosition. Each list item keeps the position it was
 * given under Qt::UserRole, so the answer is the caller's own number and not the row index. When
 * the dialog is shown, the first row becomes current if no row is, so pressing OK or Enter at once
 * still yields a choice. OK accepts the dialog, Escape is swallowed, and only the close box
 * rejects it.
 */
#include "transactions/choose_person_dialog.h"

#include "platform/ui/twips_geometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// The window size in twips; twipsToPixels turns it into the fixed pixel size set in the
// constructor.
constexpr double designWidth = 8000;
constexpr double designHeight = 2800;

// The children's places in twips inside the dialog, each handed to placeWidget.
const ui::TwipsRect notePlace = ui::TwipsRect::of(120, 360, 7690, 405);
const ui::TwipsRect entriesPlace = ui::TwipsRect::of(170, 960, 7690, 1040);
const ui::TwipsRect okPlace = ui::TwipsRect::of(6600, 2280, 1260, 345);

}

ChoosePersonDialog::ChoosePersonDialog()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmSelectPerson"_s);
    setWindowTitle(u"Tessarine Select Person"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    auto* note = new QLabel(u"Multiple persons (or businesses) with the same name have been "
                            u"found.  Please select one of them from the list below."_s,
                            this);
    note->setObjectName(u"Label1"_s);
    note->setWordWrap(true);
    ui::placeWidget(note, notePlace);

    m_entries = new QListWidget(this);
    m_entries->setObjectName(u"ComboPerson"_s);
    // Only one row can be selected, and chosenPosition reads only the first selected item.
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::placeWidget(m_entries, entriesPlace);

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"cmdOK"_s);
    // Enter on the list, as on the button, presses OK.
    ok->setDefault(true);
    ui::placeWidget(ok, okPlace);
    connect(ok, &QPushButton::clicked, this, &ChoosePersonDialog::confirm);
}

void ChoosePersonDialog::addEntry(qint16 position, const QString& entry)
{
    auto* item = new QListWidgetItem(entry, m_entries);
    // The position rides on the item, so it stays tied to its entry even if the row order differs
    // from the caller's numbering.
    item->setData(Qt::UserRole, position);
}

qint16 ChoosePersonDialog::chosenPosition() const
{
    const QList<QListWidgetItem*> selected = m_entries->selectedItems();
    if (selected.isEmpty())
        return -1;
    // Positions go in as qint16, so narrowing the stored int back to qint16 returns the same
    // number.
    return qint16(selected.first()->data(Qt::UserRole).toInt());
}

void ChoosePersonDialog::showEvent(QShowEvent* event)
{
    // The list opens on its first entry, chosen: the entry drawn as current is the one OK
    // takes, also when the user presses OK or Enter at once.
    if (!m_entries->currentItem() && m_entries->count() > 0)
        m_entries->setCurrentRow(0);
    QDialog::showEvent(event);
}

void ChoosePersonDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no Cancel: Escape ends nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key here keeps QDialog's own Escape handling, which would reject the
        // dialog, from running.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChoosePersonDialog::confirm()
{
    accept();
}

}
