#include "platform/ui/data_grid.h"

#include "platform/ui/focus_leave.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tessarine::ui {

namespace {

// A header of the grid. The row and the column of the current cell have their captions drawn
// bold, so each caption is measured bold: the row numbers and the column captions show whole.
class GridHeader : public QHeaderView {
public:
    // Clicked to select and highlighting the selection, as a table's own headers do.
    GridHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (!model())
            return size;
        const QString caption = model()->headerData(logicalIndex, orientation()).toString();
        QFont bold = font();
        bold.setBold(true);
        const int wider = QFontMetrics(bold).horizontalAdvance(caption)
            - fontMetrics().horizontalAdvance(caption);
        size.rwidth() += std::max(wider, 0);
        return size;
    }
};

}

// The table of the grid; it can close its open editor on request, hands every editor it opens
// to the grid's key handling and moves the focus on out of the grid.
class GridView : public QTableView {
public:
    GridView(QWidget* parent, QObject* keys)
        : QTableView(parent)
        , m_keys(keys)
    {
    }

    bool editing() const { return state() == EditingState; }

    void commitOpenEditor()
    {
        if (!editing())
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

    // To the next or previous control of the window, as Tab does from a control that does not
    // use it.
    void focusOutOfGrid(bool forward) { QWidget::focusNextPrevChild(forward); }

protected:
    // Ahead of the delegate's own filter, which would take Tab to the next cell.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (!QTableView::edit(index, trigger, event))
            return false;
        if (QWidget* editor = indexWidget(index))
            editor->installEventFilter(m_keys);
        return true;
    }

private:
    QObject* m_keys;
};

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
    , m_view(new GridView(this, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_caption->hide();
    column->addWidget(m_caption);
    column->addWidget(m_view, 1);

    m_view->setHorizontalHeader(new GridHeader(Qt::Horizontal, m_view));
    m_view->setVerticalHeader(new GridHeader(Qt::Vertical, m_view));
    m_view->setModel(&m_model);
    // Fixed row heights: a grid of tens of thousands of rows never measures them.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    setFocusProxy(m_view);

    connect(&m_model, &db::RecordsetModel::cellEdited, this, &DataGrid::cellEdited);
    connect(&m_model, &db::RecordsetModel::rowsEdited, this, &DataGrid::rowsEdited);
    connect(&m_model, &db::RecordsetModel::editRefused, this, &DataGrid::editRefused);
    // After the editor whose value was kept has closed, not inside its commit.
    connect(&m_model, &db::RecordsetModel::requiredFieldKept, this, &DataGrid::requiredFieldMissing,
            Qt::QueuedConnection);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid() && m_model.isNewRowLine(previous.row()))
                    tellNewRowWaits();
                if (!m_following && current.isValid() && m_model.moveToRow(current.row()))
                    emit rowColChange();
            });
    connect(m_view, &QAbstractItemView::doubleClicked, this, &DataGrid::dblClick);
    connect(FocusLeave::of(this), &FocusLeave::lostFocus, this, &DataGrid::leaving);

    // A longer text on show widens its column.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DataGrid::fitColumnsLater);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &DataGrid::fitColumnsLater);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &DataGrid::fitColumnsLater);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumnsLater);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (!m_fitting)
            m_sizedByUser.insert(section);
    });
}

void DataGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

void DataGrid::bind(db::Recordset* recordset)
{
    disconnect(m_moves);
    m_model.setRecordset(recordset);
    if (recordset)
        m_moves =
            connect(recordset, &db::Recordset::moveComplete, this, &DataGrid::followRecordset);
    followRecordset();
}

// Puts the grid's current row on the recordset's current row, or on none before the first
// and after the last row.
void DataGrid::followRecordset()
{
    const db::Recordset* recordset = m_model.recordset();
    const int position = recordset && recordset->isOpen() ? recordset->absolutePosition() : 0;
    QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex current = selection->currentIndex();
    const int row = position - 1;
    if (row < 0 || row >= m_model.recordCount()) {
        if (current.isValid()) {
            const QScopedValueRollback<bool> following(m_following, true);
            selection->clearCurrentIndex();
        }
        return;
    }
    if (current.isValid() && current.row() == row)
        return;
    const QScopedValueRollback<bool> following(m_following, true);
    selection->setCurrentIndex(m_model.index(row, current.isValid() ? current.column() : 0),
                               QItemSelectionModel::NoUpdate);
}

QTableView* DataGrid::view() const
{
    return m_view;
}

void DataGrid::fitColumnsToContents()
{
    m_fitsColumns = true;
    m_sizedByUser.clear();
    // A grid not on show is fitted when it shows.
    m_fitsWhenShown = !m_view->isVisible();
    fitColumns(true);
}

// The caption's width and the widest text of the rows on show, as the table would size the
// column to them.
int DataGrid::neededWidth(int column) const
{
    int needed = m_view->horizontalHeader()->sectionSizeHint(column);
    const QHeaderView* rows = m_view->verticalHeader();
    const int first = std::max(rows->visualIndexAt(0), 0);
    int last = rows->visualIndexAt(m_view->viewport()->height() - 1);
    if (last < 0)
        last = m_model.rowCount() - 1;
    const int gridLine = m_view->showGrid() ? 1 : 0;
    for (int row = first; row <= last; ++row)
        needed = std::max(needed,
                          m_view->sizeHintForIndex(m_model.index(row, column)).width() + gridLine);
    return needed;
}

// Fits the columns the user did not size to what is on show, no wider than the grid; only
// widening them unless narrowing.
void DataGrid::fitColumns(bool narrowing)
{
    // A grid not on show has no rows on show.
    if (!m_fitsColumns || !m_view->isVisible())
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QHeaderView* columns = m_view->horizontalHeader();
    const int room = m_view->viewport()->width();
    for (int column = 0; column < m_model.columnCount(); ++column) {
        if (m_sizedByUser.contains(column))
            continue;
        const int width = columns->sectionSize(column);
        const int fitted =
            std::min(narrowing ? neededWidth(column) : std::max(neededWidth(column), width), room);
        if (fitted != width)
            columns->resizeSection(column, fitted);
    }
}

// Once the change at hand is done: a scroll, an edit or a requery may come in a burst.
void DataGrid::fitColumnsLater()
{
    if (!m_fitsColumns || m_fitQueued)
        return;
    m_fitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_fitQueued = false;
        fitColumns(false);
    });
}

void DataGrid::commitEditor()
{
    m_view->commitOpenEditor();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Show)
        fitColumns(std::exchange(m_fitsWhenShown, false));
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns(false);
    if (handleTab(event))
        return true;
    if (watched == m_view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !m_view->editing()) {
        deleteSelectedRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Tab, Shift+Tab and their Ctrl forms on the table or a cell's editor; the grid claims them
// from the window's shortcuts. Tab past the last cell, Shift+Tab before the first and the Ctrl
// forms from any cell leave the grid; the others move from cell to cell as the table does.
bool DataGrid::handleTab(QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const QModelIndex current = m_view->currentIndex();
    const int rows = m_model.rowCount();
    const int columns = m_model.columnCount();
    const bool atEdge = rows == 0 || columns == 0
        || (current.isValid()
            && (forward ? current.row() == rows - 1 && current.column() == columns - 1
                        : current.row() == 0 && current.column() == 0));
    if (!atEdge && !(key->modifiers() & Qt::ControlModifier))
        return false;
    leave(forward);
    return true;
}

void DataGrid::leave(bool forward)
{
    m_view->commitOpenEditor();
    m_view->setFocus(Qt::OtherFocusReason);
    m_view->focusOutOfGrid(forward);
}

void DataGrid::leaving()
{
    // What the open editor holds is the grid's before it is told what waits.
    m_view->commitOpenEditor();
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && m_model.isNewRowLine(current.row()))
        tellNewRowWaits();
    emit lostFocus();
}

void DataGrid::tellNewRowWaits()
{
    if (m_model.newRowLineWaits())
        emit requiredFieldMissing(m_model.columnOfField(m_model.requiredField()));
}

void DataGrid::deleteSelectedRows()
{
    if (!m_allowDelete || m_model.isReadOnly())
        return;
    std::vector<int> rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        if (!m_model.isNewRowLine(index.row()))
            rows.push_back(index.row());
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.rbegin(), rows.rend());
    bool deleted = false;
    for (int row : rows) {
        if (m_deleteCheck && !m_deleteCheck(row))
            continue;
        if (!m_model.removeRows(row, 1))
            break;
        deleted = true;
    }
    if (deleted)
        m_view->clearSelection();
}

}
