/*
 * Drives a recordset from a navigation bar and keeps bound line edits and date pickers in step
 * with its current row. Every move first writes changed bound values into the row. The recordset's
 * moveComplete then refills the bound controls and is passed on. refresh and close store pending
 * values and close the rows before they reopen or drop the connection. The connection is reopened
 * only when it is missing, closed or on another file.
 */
#include "platform/ui/data_control.h"

#include "platform/db/db_error.h"
#include "platform/ui/nullable_date_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace tessarine::ui {

namespace {

std::optional<QDateTime> dateOf(const db::Value& value)
{
    // A null field gives no date, so a null field and an empty picker compare equal in
    // writeBoundValues.
    if (value.isNull())
        return std::nullopt;
    return value.toDateTime();
}

}

DataControl::DataControl(QWidget* parent)
    : QFrame(parent)
    , m_caption(new QLabel(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    // Tab reaches each button; a click leaves the focus where it was.
    const auto navigationButton = [&](QStyle::StandardPixmap icon, void (DataControl::*rowMove)()) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icon));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, rowMove] { navigate(rowMove); });
        return button;
    };
    // The bar is one control in the Tab chain, its buttons in their order.
    setFocusProxy(navigationButton(QStyle::SP_MediaSkipBackward, &DataControl::moveFirst));
    navigationButton(QStyle::SP_MediaSeekBackward, &DataControl::movePrevious);
    m_caption->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_caption, 1);
    navigationButton(QStyle::SP_MediaSeekForward, &DataControl::moveNext);
    navigationButton(QStyle::SP_MediaSkipForward, &DataControl::moveLast);

    connect(&m_recordset, &db::Recordset::moveComplete, this, [this] {
        showBoundValues();
        emit moveComplete();
    });
    // rowChanged gives a 0-based row while absolutePosition counts from 1: a change to row 4
    // refills the controls only when the position is 5.
    connect(&m_recordset, &db::Recordset::rowChanged, this, [this](int row) {
        if (m_recordset.absolutePosition() == row + 1)
            showBoundValues();
    });
}

void DataControl::setRecordSource(const QString& sql, const std::vector<db::Value>& params)
{
    m_recordSource = sql;
    m_params = params;
}

void DataControl::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString DataControl::caption() const
{
    return m_caption->text();
}

bool DataControl::hasCurrentRow() const
{
    // A position below 1 counts as no current row: writeBoundValues then writes nothing and
    // showBoundValues clears every bound control.
    return m_recordset.isOpen() && m_recordset.absolutePosition() >= 1;
}

void DataControl::refresh()
{
    // The rows are stored and closed before the connection can be replaced, so the recordset is
    // closed before the connection it used is reset.
    storeBoundValues();
    if (!m_connection || !m_connection->isOpen() || m_connection->path() != m_connectString) {
        // The old connection is released before the new one is opened.
        m_connection.reset();
        m_connection = db::Connection::open(m_connectString);
    }
    m_recordset.open(*m_connection, m_recordSource, m_params);
}

void DataControl::close()
{
    storeBoundValues();
    m_connection.reset();
}

void DataControl::storeBoundValues()
{
    if (!m_recordset.isOpen())
        return;
    // A value the row will not take is dropped: the rows go all the same.
    try {
        writeBoundValues();
        m_recordset.update();
    } catch (const db::DbError&) {
        m_recordset.cancelUpdate();
    }
    // Reached both after a stored row and after a refused one; an exception other than DbError
    // skips the close.
    m_recordset.close();
}

void DataControl::moveFirst()
{
    // Writing first carries a changed value into the row being left; a DbError thrown here stops
    // the move.
    writeBoundValues();
    m_recordset.moveFirst();
}

void DataControl::moveLast()
{
    writeBoundValues();
    m_recordset.moveLast();
}

void DataControl::moveNext()
{
    writeBoundValues();
    // On the last row, e.g. position 7 of 7, moveLast takes the place of moveNext, so the control
    // stays on that row.
    if (m_recordset.absolutePosition() == m_recordset.recordCount())
        m_recordset.moveLast();
    else
        m_recordset.moveNext();
}

void DataControl::movePrevious()
{
    writeBoundValues();
    // On the first row moveFirst takes the place of movePrevious, so the control stays there.
    if (m_recordset.absolutePosition() == 1)
        m_recordset.moveFirst();
    else
        m_recordset.movePrevious();
}

void DataControl::requery()
{
    writeBoundValues();
    m_recordset.requery();
}

void DataControl::addNew()
{
    writeBoundValues();
    m_recordset.addNew();
}

void DataControl::navigate(void (DataControl::*rowMove)())
{
    // With nothing to move to, the buttons do nothing.
    if (!m_recordset.isOpen() || m_recordset.recordCount() == 0)
        return;
    try {
        (this->*rowMove)();
    } catch (const db::DbError&) {
        // A row that will not store keeps the control where it is.
    }
}

void DataControl::bind(NullableDatePicker* picker, const QString& field)
{
    // A control bound twice is written and shown once for each binding.
    m_bindings.push_back({picker, field});
}

void DataControl::bind(QLineEdit* text, const QString& field)
{
    m_bindings.push_back({text, field});
}

void DataControl::writeBoundValues()
{
    if (!hasCurrentRow())
        return;
    for (const Binding& binding : m_bindings) {
        // Comparing with the stored field means an unchanged control never calls setField, and the
        // row stays unedited.
        const db::Value stored = m_recordset.field(binding.field);
        if (auto* picker = qobject_cast<NullableDatePicker*>(binding.control)) {
            // The row moves by buttons that take no focus, so a date still being typed is
            // taken or refused here.
            picker->commit();
            const std::optional<QDateTime> shown = picker->value();
            if (shown != dateOf(stored))
                m_recordset.setField(binding.field, shown ? db::Value(*shown) : db::Value());
        } else if (auto* text = qobject_cast<QLineEdit*>(binding.control)) {
            // Text is compared with the field's toString(); a changed text is written back as a
            // text value, whatever the field held before.
            if (text->text() != stored.toString())
                m_recordset.setField(binding.field, db::Value(text->text()));
        }
    }
}

void DataControl::showBoundValues()
{
    // Off any row, each control is given a null value, so a picker shows no date.
    const bool onRow = hasCurrentRow();
    for (const Binding& binding : m_bindings) {
        const db::Value value = onRow ? m_recordset.field(binding.field) : db::Value();
        if (auto* picker = qobject_cast<NullableDatePicker*>(binding.control))
            picker->setValue(dateOf(value));
        else if (auto* text = qobject_cast<QLineEdit*>(binding.control))
            text->setText(value.toString());
    }
}

}
