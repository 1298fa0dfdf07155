#pragma once

#include "reports/report_query.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tessarine::reports {

// "frmReportCriteria": the modal dialog in which the user picks up to three filter rows and
// four sort keys. It only opens the boxes one after another as a row is filled and reports
// OK by clearing cancelled; it checks nothing and builds no query.
class ReportCriteriaDialog : public QDialog {
    Q_OBJECT
public:
    ReportCriteriaDialog();

    // True unless the user left the dialog with OK; the builder sets it before showing.
    bool cancelled = true;

    // Adds the column names, in order, to every sort-field and filter-field list.
    void addColumns(const QStringList& columns);
    // What the boxes hold; a box with nothing chosen or typed reads as "".
    ReportCriteria criteria() const;

    QComboBox* filterFieldBox(int i) const { return m_filterFieldBoxes.at(std::size_t(i)); }
    QComboBox* comparisonBox(int i) const { return m_comparisonBoxes.at(std::size_t(i)); }
    QLineEdit* filterValueBox(int i) const { return m_filterValueBoxes.at(std::size_t(i)); }
    QComboBox* joinBox(int i) const { return m_joinBoxes.at(std::size_t(i)); }
    QComboBox* sortFieldBox(int i) const { return m_sortFieldBoxes.at(std::size_t(i)); }
    QComboBox* sortOrderBox(int i) const { return m_sortOrderBoxes.at(std::size_t(i)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void filterFieldChosen(int i);
    void comparisonChosen(int i);
    void filterValueChanged(int i);
    void joinChosen(int i);
    void sortFieldChosen(int i);
    void sortOrderChosen(int i);
    void confirm();
    void cancel();

    std::array<QComboBox*, 3> m_filterFieldBoxes{};
    std::array<QComboBox*, 3> m_comparisonBoxes{};
    std::array<QLineEdit*, 3> m_filterValueBoxes{};
    std::array<QComboBox*, 2> m_joinBoxes{};
    std::array<QComboBox*, 4> m_sortFieldBoxes{};
    std::array<QComboBox*, 4> m_sortOrderBoxes{};
};

}
