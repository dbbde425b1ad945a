#pragma once
// The main window's status band: the program's name and version, a clock, the progress bar that
// SetProgress and ClearProgress drive, and the time-spent stopwatch.
#include <QWidget>

class QLabel;
class QTimer;

namespace qx3 {

class ProgressBarWidget;
class oTimeSpentBox;

class oFooterBar : public QWidget {
    Q_OBJECT
public:
    // Registers its progress bar for SetProgress; the registration goes with the footer.
    explicit oFooterBar(QWidget* parent = nullptr);
    ~oFooterBar() override;

    ProgressBarWidget* ProgressBar() const { return m_pbProgress; }
    oTimeSpentBox* TimeSpentTimer() const { return m_oTimeSpent; }
    // The clock label: long date, " | ", 24-hour time.
    void UpdateInfo();
    // The program's version text, shown after "Tolvex QX3 v".
    void SetVersionInfo(const QString& version);

    QString ProgramInfo() const;
    QString DateTimeInfo() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgressBarWidget* m_pbProgress = nullptr;
    QLabel* m_lblDateTime = nullptr;
    QLabel* m_lblProgramInfo = nullptr;
    oTimeSpentBox* m_oTimeSpent = nullptr;
    QTimer* m_tmrUpdate = nullptr;
};

} // namespace qx3
