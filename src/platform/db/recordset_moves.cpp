/*
 * Moves the recordset's cursor over m_order, the physical rows in display order, with m_position
 * an index into it: -1 is before the first row and the list's size is after the last. m_onDeleted
 * marks a cursor left on the slot of a row just deleted, where no row is current but moveNext and
 * movePrevious still work. Each move first stores a pending edit through update, so a refused
 * store throws with the cursor unmoved, and ends in setPosition, which clears m_onDeleted and
 * emits moveComplete.
 */
#include "platform/db/recordset.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset_rows.h"

#include <algorithm>

namespace tessarine::db {

bool Recordset::bof() const
{
    requireOpen();
    // A deleted row's slot is neither BOF nor EOF while rows remain, even when its index equals
    // the size.
    return m_order.empty() || (!m_onDeleted && m_position < 0);
}

bool Recordset::eof() const
{
    requireOpen();
    return m_order.empty() || (!m_onDeleted && m_position >= int(m_order.size()));
}

int Recordset::currentPhysical() const
{
    requireOpen();
    if (m_onDeleted || m_position < 0 || m_position >= int(m_order.size()))
        throw DbError::noCurrentRow();
    return m_order[size_t(m_position)];
}

// Reports a 1-based position, so m_position 0 gives 1, or PosUnknown when the set is empty or the
// cursor is on a deleted row's slot.
int Recordset::absolutePosition() const
{
    requireOpen();
    if (m_onDeleted || m_order.empty())
        return PosUnknown;
    if (m_position < 0)
        return PosBOF;
    if (m_position >= int(m_order.size()))
        return PosEOF;
    return m_position + 1;
}

void Recordset::setPosition(int position)
{
    m_position = position;
    m_onDeleted = false;
    emit moveComplete();
}

void Recordset::storePendingBeforeMove()
{
    if (m_pending)
        update();
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 1 || position > int(m_order.size()))
        throw DbError::badArgument();
    // Asking for the current row neither stores the pending edit nor emits moveComplete.
    if (!m_onDeleted && m_position == position - 1)
        return;
    storePendingBeforeMove();
    setPosition(position - 1);
}

Recordset::Bookmark Recordset::bookmark() const
{
    const int physical = currentPhysical();
    return m_rows->rows[size_t(physical)].id;
}

void Recordset::setBookmark(Bookmark bookmark)
{
    requireOpen();
    const auto& rows = m_rows->rows;
    const auto it = std::find_if(m_order.begin(), m_order.end(),
                                 [&](int r) { return rows[size_t(r)].id == bookmark; });
    if (it == m_order.end())
        throw DbError::badArgument();
    storePendingBeforeMove();
    setPosition(int(it - m_order.begin()));
}

void Recordset::moveFirst()
{
    requireOpen();
    if (m_order.empty())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    setPosition(0);
}

void Recordset::moveLast()
{
    requireOpen();
    if (m_order.empty())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    setPosition(int(m_order.size()) - 1);
}

void Recordset::moveNext()
{
    requireOpen();
    // A deleted row is always left, even when the set is empty now.
    if (!m_onDeleted && eof())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    // From a deleted row the next row has moved into its place.
    setPosition(m_onDeleted ? m_position : m_position + 1);
}

void Recordset::movePrevious()
{
    requireOpen();
    if (!m_onDeleted && bof())
        throw DbError::noCurrentRow();
    storePendingBeforeMove();
    // From a deleted row's slot this lands on the row before it, and from the first slot on BOF.
    setPosition(m_position - 1);
}

}
