#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace tessarine::exchange {

// The counts of a running export or import. It shows itself only when a run lasts, and
// lets the windows repaint between its updates while it takes no input.
class ExchangeProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExchangeProgressDialog(QWidget* parent);

    // A run starts: counts from zero under this heading ("Exporting", "Importing").
    void start(const QString& heading);
    // done of total rows or lines; a total of 0 is not known yet.
    void advance(qsizetype done, qsizetype total);
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { }

private:
    QLabel* m_count = nullptr;
    QProgressBar* m_bar = nullptr;
    QString m_heading;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceRepaint;
};

}
