#pragma once

#include <QObject>

namespace tessarine::collection {

class CollectionWindow;

// The write-backs of the Description tab: each of its thirteen fields writes its Firearm
// column to the item shown when the user leaves the control or picks a value, when the
// value differs from the remembered one, which then becomes the value written. A value the
// row refuses is dropped without a message. A typed pick-list value is offered to its list,
// and a field of the item display text rebuilds the item selector afterwards.
class ItemWriteBack : public QObject {
public:
    explicit ItemWriteBack(CollectionWindow& window);

private:
    void wireTextFields();
    void writeCandR();
    void writeAppraisalDate();

    CollectionWindow& m_window;
};

}
