#pragma once

#include <QWidget>

namespace tessarine::collection {

// The List Edits tab of the main window: the list picker and the grid that edits the chosen
// pick list or the persons in place.
class ListEditsPage : public QWidget {
    Q_OBJECT
public:
    explicit ListEditsPage(QWidget* parent);
};

}
