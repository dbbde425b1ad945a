#include "oTimeSpentBox.h"

#include <QLineEdit>
#include <QTimer>

#include <limits>

#include "Regional.h"
#include "TimeFormatting.h"
#include "Units.h"
#include "oCustomButton.h"
#include "oTimeBox.h"

namespace qx3 {
namespace {

constexpr int kWidthTwips = 615;
constexpr int kBoxHeightTwips = 285;
constexpr int kButtonHeightTwips = 255;
constexpr int kPollMs = 1000;
constexpr qint64 kMinuteSeconds = 60;

// The stopwatch's time as minutes; nothing when it is no hours-and-minutes text, is negative or
// has reached the end of 32-bit minutes.
std::optional<std::int32_t> ReadMinutes(const QString& time) {
    if (!time.contains(QLatin1Char(':')))
        return std::nullopt;
    const std::int32_t minutes = TimeToMinutes(time.toStdString());
    if (minutes < 0 || minutes == std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return minutes;
}

} // namespace

oTimeSpentBox::oTimeSpentBox(QWidget* parent) : QWidget(parent) {
    const int width = TwipsToPixels(kWidthTwips);
    m_txtTime = new oTimeBox(this);
    m_txtTime->setObjectName(QStringLiteral("txtTime"));
    m_txtTime->setGeometry(0, 0, width, TwipsToPixels(kBoxHeightTwips));
    m_cmdStartStop = new oCustomButton(QStringLiteral("Start"), this);
    m_cmdStartStop->setObjectName(QStringLiteral("cmdStartStop"));
    m_cmdStartStop->setGeometry(0, TwipsToPixels(kBoxHeightTwips), width,
                                TwipsToPixels(kButtonHeightTwips));
    setFixedSize(width, m_cmdStartStop->geometry().bottom() + 1);
    m_tmrTimer = new QTimer(this);
    m_tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    m_tmrTimer->setInterval(kPollMs);
    connect(m_tmrTimer, &QTimer::timeout, this, &oTimeSpentBox::PollClock);
    connect(m_cmdStartStop, &oCustomButton::Click, this, [this] {
        if (Running())
            StopTimer();
        // The stopwatch never counts on from a time the box refuses; the box keeps the focus.
        else if (m_txtTime->ForceFormat())
            StartTimer();
    });
    connect(m_txtTime->TextBox(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // A typed time reaches the claim only once the time box has accepted and rewritten it.
    connect(m_txtTime, &oTimeBox::Left, this, &oTimeSpentBox::WriteTyped);
}

void oTimeSpentBox::StartTimer() {
    m_txtTime->SetEnabled(false);
    m_nextMinute = Now().addSecs(kMinuteSeconds);
    m_tmrTimer->start();
    m_cmdStartStop->SetCaption(QStringLiteral("Stop"));
}

void oTimeSpentBox::StopTimer() {
    m_txtTime->SetEnabled(true);
    m_tmrTimer->stop();
    m_cmdStartStop->SetCaption(QStringLiteral("Start"));
}

bool oTimeSpentBox::Running() const { return m_tmrTimer->isActive(); }

QString oTimeSpentBox::TimeSpent() const { return m_txtTime->Text(); }

void oTimeSpentBox::SetTimeSpent(const QString& time) {
    if (window()->focusWidget() == m_txtTime->TextBox())
        return;
    m_typed = false;
    m_txtTime->SetText(time);
}

void oTimeSpentBox::ShowClaimTime(const QString& time) {
    m_typed = false;
    m_txtTime->ResetText(time);
}

void oTimeSpentBox::WriteTypedTime() {
    if (m_typed)
        WriteTyped(m_txtTime->CheckBeforeDefault());
}

void oTimeSpentBox::WriteTyped(bool valid) {
    if (!valid || !m_typed)
        return;
    m_typed = false;
    Write(m_txtTime->Text());
}

void oTimeSpentBox::PollClock() {
    if (!Running())
        return;
    const QDateTime now = Now();
    if (now < m_nextMinute.addSecs(-kMinuteSeconds)) {
        // The clock went back: count from now.
        m_nextMinute = now.addSecs(kMinuteSeconds);
        return;
    }
    if (now < m_nextMinute)
        return;
    MinuteTick();
    // One minute per poll at most: a machine that slept does not bill its sleep.
    m_nextMinute = m_nextMinute.addSecs(kMinuteSeconds);
    if (m_nextMinute <= now)
        m_nextMinute = now.addSecs(kMinuteSeconds);
}

void oTimeSpentBox::MinuteTick() {
    const auto minutes = ReadMinutes(m_txtTime->Text());
    if (!minutes) {
        m_txtTime->SetText(QStringLiteral("0"));
        m_txtTime->ForceFormat();
    } else {
        m_txtTime->SetText(QString::fromStdString(MinutesToTime(*minutes + 1)));
    }
    Write(m_txtTime->Text());
}

void oTimeSpentBox::Write(const QString& time) {
    if (m_writer)
        m_writer(time);
}

} // namespace qx3
