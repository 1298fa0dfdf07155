/*
 * Lays out the criteria dialog at fixed twip positions and opens its boxes one by one as the user
 * fills them. In a filter row the field opens the comparison, the comparison opens the value, and
 * a typed value opens the And/Or box, which opens the next row's field. In a sort row the field
 * opens and fills its order, which opens the next row's field. Only the first field of each kind
 * starts open, and no box is ever closed again. OK alone clears cancelled, and criteria() reads
 * every box back as text.
 */
#include "reports/report_criteria_dialog.h"

#include "platform/ui/named_control.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/twips_geometry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using ui::namedControl;
using ui::TwipsRect;

// The dialog's fixed size in twips, turned into pixels in the constructor; every place() call
// below uses the same unit.
constexpr double designWidth = 7730;
constexpr double designHeight = 5590;

// Row tops are 1040 apart: all four serve the sort rows, and the first three serve the filter
// rows.
constexpr std::array<double, 4> rowTops{2040, 3080, 4120, 5160};
// The two And/Or boxes sit between filter rows: 2520 between 2040 and 3080, and 3600 between 3080
// and 4120.
constexpr std::array<double, 2> connectorTops{2520, 3600};

// Builds the object names of row controls: ("cmbSortField", 2) gives "cmbSortField_2".
QString indexed(QStringView name, std::size_t i)
{
    return name % u'_' % QString::number(i);
}

void place(QWidget* control, double left, double top, double width, double height)
{
    ui::placeWidget(control, TwipsRect::of(left, top, width, height));
}

// A box the dialog has not opened yet has the menu background; an open one the window
// background of an edit field.
void paintOpened(QWidget* box, bool opened)
{
    QPalette palette = box->palette();
    const QColor colour = opened ? QPalette().color(QPalette::Active, QPalette::Base)
                                 : QPalette().color(QPalette::Active, QPalette::Window);
    // All three colour groups get the colour, so a disabled box shows it too.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
        palette.setColor(group, QPalette::Button, colour);
    }
    box->setPalette(palette);
}

void openBox(QWidget* box)
{
    box->setEnabled(true);
    paintOpened(box, true);
}

// A drop-down list that shows nothing chosen until the user picks.
QComboBox* listBox(QWidget* parent, const QString& name, const QStringList& entries, bool opened)
{
    auto* box = namedControl<QComboBox>(parent, name);
    box->setEditable(false);
    box->addItems(entries);
    // Adding items to an empty list selects the first, so the index is reset to -1 to show no
    // choice and read back as "".
    box->setCurrentIndex(-1);
    box->setEnabled(opened);
    paintOpened(box, opened);
    return box;
}

QLabel* label(QWidget* parent, QStringView name, const QString& text, double left, double top,
              double width, double height, bool narrow = false)
{
    auto* l = namedControl<QLabel>(parent, name, text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (narrow)
        l->setFont(QFont(u"Arial Narrow"_s, 10));
    place(l, left, top, width, height);
    return l;
}

}

ReportCriteriaDialog::ReportCriteriaDialog()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmReportCriteria"_s);
    setWindowTitle(u"Criteria"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    label(
        this, u"Label1",
        u"Please specify filter and sort options then click OK button to continue.  For no filter "
        u"and default sort, click OK without making any selections.  NOTE:  not all combinations "
        u"will work."_s,
        240, 120, 7330, 490, true);
    label(
        this, u"lblHint1",
        u"Hint1:  To select only firearms that are in your possession, set Filter By: criteria to "
        u"DispDate = Null"_s,
        240, 680, 7330, 300, true);
    label(this, u"lblHint2",
          u"Hint2:  To select only firearms that you have disposed of, set Filter By: criteria to "
          u"DispDate <> Null"_s,
          240, 1000, 7330, 300, true);
    label(
        this, u"Label4",
        u"Hint3:  To select an individual firearm, set Filter By: criteria to = its serial number."_s,
        240, 1320, 7330, 300, true);
    label(this, u"Label2_1", u"Sort By:"_s, 240, 1680, 1500, 255);
    label(this, u"Label2_0", u"Filter By:"_s, 3120, 1680, 1500, 255);
    // The three "Then" labels sit between the four sort rows.
    const std::array<std::pair<QStringView, double>, 3> thens{
        {{u"Label3_3", 2580}, {u"Label3_4", 3620}, {u"Label3_2", 4660}}};
    for (const auto& [name, top] : thens)
        label(this, name, u"Then"_s, 480, top, 600, 255);

    for (std::size_t i = 0; i < m_sortFieldBoxes.size(); ++i) {
        // Only the first sort field and the first filter field start open; each later box waits
        // for the box before it.
        m_sortFieldBoxes[i] = listBox(this, indexed(u"cmbSortField", i), {}, i == 0);
        place(m_sortFieldBoxes[i], 240, rowTops[i], 1692, 280);
        m_sortOrderBoxes[i] =
            listBox(this, indexed(u"cmbSortOrder", i), {u"ASC"_s, u"DESC"_s}, false);
        place(m_sortOrderBoxes[i], 1920, rowTops[i], 850, 280);
        const int row = int(i);
        // activated fires only on a user pick, not on setCurrentIndex, so these handlers run only
        // for what the user chose.
        connect(m_sortFieldBoxes[i], &QComboBox::activated, this,
                [this, row] { sortFieldChosen(row); });
        connect(m_sortOrderBoxes[i], &QComboBox::activated, this,
                [this, row] { sortOrderChosen(row); });
    }
    for (std::size_t i = 0; i < m_filterFieldBoxes.size(); ++i) {
        m_filterFieldBoxes[i] = listBox(this, indexed(u"cmbFilterField", i), {}, i == 0);
        place(m_filterFieldBoxes[i], 3120, rowTops[i], 1932, 280);
        m_comparisonBoxes[i] =
            listBox(this, indexed(u"cmbCompOp", i), {u"="_s, u"<"_s, u">"_s, u"<>"_s}, false);
        place(m_comparisonBoxes[i], 5280, rowTops[i], 732, 280);
        m_filterValueBoxes[i] = namedControl<QLineEdit>(this, indexed(u"txtFltrBy", i));
        m_filterValueBoxes[i]->setEnabled(false);
        paintOpened(m_filterValueBoxes[i], false);
        place(m_filterValueBoxes[i], 6240, rowTops[i], 1332, 288);
        const int row = int(i);
        connect(m_filterFieldBoxes[i], &QComboBox::activated, this,
                [this, row] { filterFieldChosen(row); });
        connect(m_comparisonBoxes[i], &QComboBox::activated, this,
                [this, row] { comparisonChosen(row); });
        // textChanged also fires when typing empties the box; the handler then opens nothing.
        connect(m_filterValueBoxes[i], &QLineEdit::textChanged, this,
                [this, row] { filterValueChanged(row); });
    }
    for (std::size_t i = 0; i < m_joinBoxes.size(); ++i) {
        m_joinBoxes[i] = listBox(this, indexed(u"cmbAndOr", i), {u"And"_s, u"Or"_s}, false);
        place(m_joinBoxes[i], 3240, connectorTops[i], 1092, 280);
        const int row = int(i);
        connect(m_joinBoxes[i], &QComboBox::activated, this, [this, row] { joinChosen(row); });
    }

    auto* cancel = namedControl<QPushButton>(this, u"CancelButton", u"Cancel"_s);
    place(cancel, 5040, 5040, 1215, 375);
    auto* ok = namedControl<QPushButton>(this, u"OKButton", u"OK"_s);
    place(ok, 6360, 5040, 1215, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ReportCriteriaDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &ReportCriteriaDialog::cancel);
    ui::setReadingTabOrder(*this);
}

// Appends after any entries already present, so a second call would list the columns twice; each
// list is reset to no choice because adding to an empty list selects its first entry.
void ReportCriteriaDialog::addColumns(const QStringList& columns)
{
    for (QComboBox* box : m_sortFieldBoxes) {
        box->addItems(columns);
        box->setCurrentIndex(-1);
    }
    for (QComboBox* box : m_filterFieldBoxes) {
        box->addItems(columns);
        box->setCurrentIndex(-1);
    }
}

ReportCriteria ReportCriteriaDialog::criteria() const
{
    // Every box is read whether it was opened or not, so an unused row comes back as empty strings
    // for the builder to judge.
    ReportCriteria criteria;
    for (std::size_t i = 0; i < criteria.filters.size(); ++i)
        criteria.filters[i] = {m_filterFieldBoxes[i]->currentText(),
                               m_comparisonBoxes[i]->currentText(), m_filterValueBoxes[i]->text()};
    for (std::size_t i = 0; i < criteria.connectors.size(); ++i)
        criteria.connectors[i] = m_joinBoxes[i]->currentText();
    for (std::size_t i = 0; i < criteria.sorts.size(); ++i)
        criteria.sorts[i] = {m_sortFieldBoxes[i]->currentText(),
                             m_sortOrderBoxes[i]->currentText()};
    return criteria;
}

void ReportCriteriaDialog::filterFieldChosen(int i)
{
    // Empty text means no column was picked, so the comparison stays closed.
    if (!filterFieldBox(i)->currentText().isEmpty())
        openBox(comparisonBox(i));
}

void ReportCriteriaDialog::comparisonChosen(int i)
{
    openBox(filterValueBox(i));
}

// Only a non-empty value opens row i's And/Or box; join box i links filter row i to row i+1.
void ReportCriteriaDialog::filterValueChanged(int i)
{
    // The last filter row has no connector.
    if (i < int(m_joinBoxes.size()) && !filterValueBox(i)->text().isEmpty())
        openBox(joinBox(i));
}

// Join box i opens filter field i+1, so filter rows 0 to 2 open in order.
void ReportCriteriaDialog::joinChosen(int i)
{
    if (!filterFieldBox(i)->currentText().isEmpty())
        openBox(filterFieldBox(i + 1));
}

// sortOrderChosen is called by hand because setCurrentIndex does not emit activated; without that
// call the next sort field would stay closed until the user picked an order.
void ReportCriteriaDialog::sortFieldChosen(int i)
{
    if (sortFieldBox(i)->currentText().isEmpty())
        return;
    openBox(sortOrderBox(i));
    // Choosing the column chooses "ASC" too, which counts as the order's pick.
    sortOrderBox(i)->setCurrentIndex(0);
    sortOrderChosen(i);
}

void ReportCriteriaDialog::sortOrderChosen(int i)
{
    // The last sort row has no successor.
    if (i + 1 < int(m_sortFieldBoxes.size()) && !sortOrderBox(i)->currentText().isEmpty())
        openBox(sortFieldBox(i + 1));
}

// cancelled is cleared before accept, so the flag is already set by the time exec returns.
void ReportCriteriaDialog::confirm()
{
    cancelled = false;
    accept();
}

// Leaves cancelled as the caller set it; closing from the title bar also rejects and leaves the
// flag alone.
void ReportCriteriaDialog::cancel()
{
    reject();
}

// Only Escape with no modifier is swallowed; every other key, including Return for the default OK
// button, goes on to QDialog.
void ReportCriteriaDialog::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs after the base show so that frameGeometry includes the frame. The dialog is then centred on
// the primary screen's free area, or left where it was if there is no primary screen.
void ReportCriteriaDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}
