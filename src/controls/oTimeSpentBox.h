#pragma once
// The stopwatch for the claim's time spent: a time box over a Start/Stop button. While it runs
// it adds a minute every minute and writes the time to the claim. Only a time the user typed is
// written when the box is left, once it has passed the time box's check; the box merely holding
// the focus writes nothing.
#include <QDateTime>
#include <QWidget>

#include <functional>

class QTimer;

namespace qx3 {

class oCustomButton;
class oTimeBox;

class oTimeSpentBox : public QWidget {
    Q_OBJECT
public:
    // Writes a time to the current claim's TimeSpent (the main window gives it).
    using TimeSpentWriter = std::function<void(const QString& time)>;

    explicit oTimeSpentBox(QWidget* parent = nullptr);

    void StartTimer();
    void StopTimer();
    bool Running() const;

    QString TimeSpent() const;
    // Ignored while the user is editing the time box.
    void SetTimeSpent(const QString& time);
    // A claim became current: its time is shown whatever the box held, and what the user typed
    // for the claim before is dropped.
    void ShowClaimTime(const QString& time);
    // A time the user typed but has not yet left the box with is written now, as leaving the
    // box would write it: for a command that saves the claim or leaves it. A text the box
    // refuses is shown invalid, keeps the focus and is not written.
    void WriteTypedTime();

    void SetTimeSpentWriter(TimeSpentWriter writer) { m_writer = std::move(writer); }

    oTimeBox* TimeBox() const { return m_txtTime; }
    oCustomButton* StartStopButton() const { return m_cmdStartStop; }

    // The stopwatch looks at the clock every second and counts a minute each time a full one
    // has passed since the last; public so a test can drive it with a fake clock.
    void PollClock();

private:
    void MinuteTick();
    void Write(const QString& time);
    // Writes the box's time when the user typed it and the box's check found it valid.
    void WriteTyped(bool valid);

    oTimeBox* m_txtTime = nullptr;
    oCustomButton* m_cmdStartStop = nullptr;
    QTimer* m_tmrTimer = nullptr;
    QDateTime m_nextMinute;
    TimeSpentWriter m_writer;
    bool m_typed = false; // the user has typed in the time box since its text was last written
};

} // namespace qx3
