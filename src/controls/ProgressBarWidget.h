#pragma once
// The footer's progress bar: a bar of value over max with its text written across it.
#include <QWidget>

#include "Progress.h"

namespace qx3 {

class ProgressBarWidget : public QWidget, public IProgressBar {
    Q_OBJECT
public:
    explicit ProgressBarWidget(QWidget* parent = nullptr);

    long Max() const override { return m_max; }
    void SetMax(long max) override;
    long Value() const override { return m_value; }
    void SetValue(long value) override;
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override;

    // The filled share of the bar, 0 to 1.
    double Fraction() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Long work runs on the interface thread between two event loops: paint now, not later.
    void Show();

    long m_max = 100;
    long m_value = 0;
    QString m_text;
};

} // namespace qx3
