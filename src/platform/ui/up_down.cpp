/*
 * Builds the up-down control as a column of two auto-repeating arrow buttons, up stepping by +1
 * and down by -1. Each click goes through step(), which lets setValue check the range and then
 * writes the accepted value into the buddy, if one is set.
 */
#include "platform/ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarine::ui {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& [arrow, by] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Ignored size policies with stretch 1 let the two arrows split the control's height
        // evenly, whatever their own size hints.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        column->addWidget(button, 1);
        connect(button, &QToolButton::clicked, this, [this, by] { step(by); });
    }
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = std::clamp(m_value, minimum, maximum);
}

bool UpDown::setValue(int value)
{
    if (value < m_minimum || value > m_maximum)
        return false;
    m_value = value;
    return true;
}

void UpDown::step(int by)
{
    // At either end the step is refused and the buddy's text is left alone: with range 0..100 and
    // value 100, the up arrow does nothing.
    if (!setValue(m_value + by))
        return;
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

}
