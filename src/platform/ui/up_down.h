#pragma once

#include <QWidget>

class QLineEdit;

namespace tessarine::ui {

// An up-down control beside a buddy text box: two arrows that step a value within its
// range and write the new value into the buddy as text. The buddy's own handler sets the
// value from what is typed.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }
    // Returns false, keeping the value, when it lies outside the range.
    bool setValue(int value);

private:
    void step(int by);

    QLineEdit* m_buddy = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
};

}
