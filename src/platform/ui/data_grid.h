#pragma once

#include "platform/db/recordset_model.h"

#include <QWidget>

#include <functional>
#include <set>

class QLabel;
class QTableView;

namespace tessarine::db {
class Recordset;
}

namespace tessarine::ui {

class GridView;

// A data grid bound to a recordset: a caption (shown only when it has a text) over a table
// that reads and edits the very recordset the program uses (or only reads it, when
// read-only). The grid's current row is the recordset's current row both ways: a row the
// user makes current moves the recordset, a move of the recordset moves the grid's current
// row. Moving off a row stores its change. It reports the user's changes, refusals, moves of
// its current row, double clicks on a cell and the focus leaving the grid and its editors.
// Tab and Shift+Tab move from cell to cell and out of the grid past its last or before its
// first cell; Ctrl+Tab and Ctrl+Shift+Tab leave it at once.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

    void bind(db::Recordset* recordset);
    db::Recordset* recordset() const { return m_model.recordset(); }
    db::RecordsetModel& model() { return m_model; }
    QTableView* view() const;

    void setReadOnly(bool readOnly) { m_model.setReadOnly(readOnly); }
    void setAllowAddNew(bool allow) { m_model.setAllowAddNew(allow); }
    // A field every stored row holds (-1 for none): the new-row line keeps what is typed into
    // it until that field is typed, and a record's value of it cannot be emptied.
    void setRequiredField(int field) { m_model.setRequiredField(field); }
    void setColumnVisible(int field, bool visible) { m_model.setColumnHidden(field, !visible); }
    // The Delete key removes the rows selected whole, each one only when the check, if any,
    // agrees (rows in the model's numbering).
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    void setDeleteCheck(std::function<bool(int row)> check) { m_deleteCheck = std::move(check); }

    // Sizes each column to its caption and the texts of the rows on show, no column wider
    // than the grid shows; from then on a column widens whenever a longer text comes on show
    // (rows scrolled to, typed, read again, the grid made larger), unless the user sized it.
    void fitColumnsToContents();

    // Stores what the open cell editor holds into the recordset and closes it.
    void commitEditor();

signals:
    void lostFocus();
    void cellEdited(int column);
    void rowsEdited();
    void editRefused(const QString& reason);
    // A row would be without the required field: a record kept its value, or the new-row line
    // was left with texts that wait for it (the field's column).
    void requiredFieldMissing(int column);
    // The user made another row current; the recordset stands on it.
    void rowColChange();
    void dblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deleteSelectedRows();
    void followRecordset();
    bool handleTab(QEvent* event);
    void leave(bool forward);
    void leaving();
    void tellNewRowWaits();
    int neededWidth(int column) const;
    void fitColumns(bool narrowing);
    void fitColumnsLater();

    db::RecordsetModel m_model;
    QLabel* m_caption;
    GridView* m_view;
    bool m_allowDelete = false;
    std::function<bool(int)> m_deleteCheck;
    QMetaObject::Connection m_moves;
    bool m_following = false;
    bool m_fitsColumns = false;
    bool m_fitting = false;
    bool m_fitsWhenShown = false;
    bool m_fitQueued = false;
    // Columns the user sized by hand, which the fitting leaves alone.
    std::set<int> m_sizedByUser;
};

}
