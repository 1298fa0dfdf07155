#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <utility>

namespace tessarine::data {

// One person's texts in a person table, columns 0 to 5 (1 lastName, 2 firstName,
// 3 BusName, 4 Street1, 5 LicenseNo; column 0 unused), with the stamp of the stored row
// they were read from (db::Recordset::rowStampAt), by which a reload may take them again. A
// text set by hand drops the stamp, so that row is read again.
class PersonTableRow {
public:
    using Texts = std::array<QString, 6>;

    PersonTableRow() = default;
    PersonTableRow(Texts texts, quint64 stamp = 0)
        : m_texts(std::move(texts))
        , m_stamp(stamp)
    {
    }

    const QString& operator[](std::size_t column) const { return m_texts[column]; }
    const Texts& texts() const { return m_texts; }
    // 0 when no stored row gave these texts as they stand.
    quint64 stamp() const { return m_stamp; }
    void setText(std::size_t column, const QString& text)
    {
        m_texts[column] = text;
        m_stamp = 0;
    }

    // Rows with the same texts are alike, whichever stored row they came from.
    bool operator==(const PersonTableRow& other) const { return m_texts == other.m_texts; }

private:
    Texts m_texts;
    quint64 m_stamp = 0;
};

// Rows 0 to the person count (row 0 unused). Both tabs take the same rows at a load and
// share them until one tab writes a text of its own.
using PersonTable = QList<PersonTableRow>;

}
