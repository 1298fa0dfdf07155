#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tessarine::collection {

// The Description tab of the main window: the current item's fields, each under its caption.
class DescriptionPage : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionPage(QWidget* parent);

    QPlainTextEdit* txtConditionComments() const { return m_txtConditionComments; }
    QPlainTextEdit* txtComments() const { return m_txtComments; }
    QLabel* lblComments() const { return m_lblComments; }

private:
    QPlainTextEdit* m_txtConditionComments;
    QPlainTextEdit* m_txtComments;
    QLabel* m_lblComments;
};

}
