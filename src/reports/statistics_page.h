#pragma once

#include <QWidget>

class QComboBox;

namespace tessarine::reports {

// The Statistics tab of the main window: the statistics rows in a grid with their totals,
// the criteria, refresh and report commands, and the jump to a row's item.
class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsPage(QWidget* parent);

    QComboBox* comboItemSelection() const { return m_comboItemSelection; }

private:
    QComboBox* m_comboItemSelection;
};

}
