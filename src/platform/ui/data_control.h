#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QFrame>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace tessarine::ui {

class NullableDatePicker;

// A data control: a navigation bar (first, previous, next, last and a caption) over the rows
// of a record source on a database file, with controls bound to fields of the current row.
// A bound control shows its field of each row it comes to; a value changed in it is written
// into the row before the control leaves the row (moves, requery, refresh, close). Moving
// past the first or the last row brings it back onto that row. moveComplete follows every
// move of the current row at once, the moves of refresh and requery included.
// Tab visits the four buttons in their order, as one control of the window.
class DataControl : public QFrame {
    Q_OBJECT
public:
    explicit DataControl(QWidget* parent = nullptr);

    // The database file; a new one is opened at the next refresh.
    void setConnectString(const QString& path) { m_connectString = path; }
    void setRecordSource(const QString& sql, const std::vector<db::Value>& params = {});
    // Opens the record source anew; it stands on its first row, if any. Throws DbError.
    void refresh();
    // Stores a changed bound value and closes the rows and the database.
    void close();

    void setCaption(const QString& caption);
    QString caption() const;

    // The rows; fields are read and written through it, moves go through the control.
    db::Recordset& recordset() { return m_recordset; }
    bool hasCurrentRow() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void requery();
    void addNew();

    void bind(NullableDatePicker* picker, const QString& field);
    void bind(QLineEdit* text, const QString& field);

signals:
    void moveComplete();

private:
    struct Binding {
        QWidget* control;
        QString field;
    };

    // Writes changed bound values into the current row (not yet stored).
    void writeBoundValues();
    void showBoundValues();
    // Stores the bound values and the row's pending change, then closes the rows.
    void storeBoundValues();
    void navigate(void (DataControl::*rowMove)());

    db::Recordset m_recordset;
    std::optional<db::Connection> m_connection;
    QString m_connectString;
    QString m_recordSource;
    std::vector<db::Value> m_params;
    std::vector<Binding> m_bindings;
    QLabel* m_caption;
};

}
