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

constexpr double designWidth = 8000;
constexpr double designHeight = 2800;

const ui::TwipsRect label1Place = ui::TwipsRect::of(120, 360, 7690, 405);
const ui::TwipsRect comboPersonPlace = ui::TwipsRect::of(170, 960, 7690, 1040);
const ui::TwipsRect cmdOKPlace = ui::TwipsRect::of(6600, 2280, 1260, 345);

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

    auto* label1 = new QLabel(u"Multiple persons (or businesses) with the same name have been "
                              u"found.  Please select one of them from the list below."_s,
                              this);
    label1->setObjectName(u"Label1"_s);
    label1->setWordWrap(true);
    ui::placeWidget(label1, label1Place);

    m_ComboPerson = new QListWidget(this);
    m_ComboPerson->setObjectName(u"ComboPerson"_s);
    m_ComboPerson->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::placeWidget(m_ComboPerson, comboPersonPlace);

    auto* cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    // Enter on the list, as on the button, presses OK.
    cmdOK->setDefault(true);
    ui::placeWidget(cmdOK, cmdOKPlace);
    connect(cmdOK, &QPushButton::clicked, this, &ChoosePersonDialog::confirm);
}

void ChoosePersonDialog::addEntry(qint16 position, const QString& entry)
{
    auto* item = new QListWidgetItem(entry, m_ComboPerson);
    item->setData(Qt::UserRole, position);
}

qint16 ChoosePersonDialog::chosenPosition() const
{
    const QList<QListWidgetItem*> selected = m_ComboPerson->selectedItems();
    if (selected.isEmpty())
        return -1;
    return qint16(selected.first()->data(Qt::UserRole).toInt());
}

void ChoosePersonDialog::showEvent(QShowEvent* event)
{
    // The list opens on its first entry, chosen: the entry drawn as current is the one OK
    // takes, also when the user presses OK or Enter at once.
    if (!m_ComboPerson->currentItem() && m_ComboPerson->count() > 0)
        m_ComboPerson->setCurrentRow(0);
    QDialog::showEvent(event);
}

void ChoosePersonDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no Cancel: Escape ends nothing.
    if (event->key() == Qt::Key_Escape) {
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
