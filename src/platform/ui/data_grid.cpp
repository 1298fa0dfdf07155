#include "platform/ui/data_grid.h"

#include "platform/ui/focus_leave.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarine::ui {

// The table of the grid; it can close its open editor on request.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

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
};

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
    , m_view(new GridView(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    column->addWidget(m_caption);
    column->addWidget(m_view, 1);

    m_view->setModel(&m_model);
    // Fixed row heights: a grid of tens of thousands of rows never measures them.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->installEventFilter(this);
    setFocusProxy(m_view);

    connect(&m_model, &db::RecordsetModel::cellEdited, this, &DataGrid::cellEdited);
    connect(&m_model, &db::RecordsetModel::rowsEdited, this, &DataGrid::rowsEdited);
    connect(&m_model, &db::RecordsetModel::editRefused, this, &DataGrid::editRefused);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_model.moveToRow(current.row()))
                    emit rowColChange();
            });
    connect(FocusLeave::of(this), &FocusLeave::lostFocus, this, &DataGrid::lostFocus);
}

void DataGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

void DataGrid::bind(db::Recordset* recordset)
{
    m_model.setRecordset(recordset);
}

QTableView* DataGrid::view() const
{
    return m_view;
}

void DataGrid::commitEditor()
{
    m_view->commitOpenEditor();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
        && !m_view->editing()) {
        deleteSelectedRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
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
