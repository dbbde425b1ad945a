#include "oDateBox.h"

#include <QEvent>
#include <QLineEdit>

#include "Regional.h"
#include "Units.h"
#include "oCheckBox.h"

namespace qx3 {
namespace {

constexpr int kTextLeftTwips = 360;
constexpr int kTickTopTwips = 30;

int g_defaultYear = 0;

} // namespace

oDateBox::oDateBox(QWidget* parent) : ValidatedTextBox(QString(), true, parent) {
    m_chkShowDate = new oCheckBox(this);
    m_chkShowDate->setObjectName(QStringLiteral("chkShowDate"));
    m_chkShowDate->SetChecked(true);
    connect(m_chkShowDate, &oCheckBox::Click, this, &oDateBox::OnTick);
    // The tick box stands left of the date and comes before it in the Tab order. The box itself
    // stays first and hands its focus to the date, so Tab from the control before lands in the
    // date; Shift+Tab from the control after meets the date first, and one more press the tick
    // box. Giving a box its focus part puts the box back just before its first child in stacking
    // order, so the tick box is made that child; a window that orders its controls moves the box
    // with both parts as they stand.
    m_chkShowDate->lower();
    QWidget::setTabOrder(m_chkShowDate, TextBox());
    Layout();
    // A box its host never sets shows 1 January of the remembered year.
    ValidatedTextBox::SetText(QStringLiteral("1.1"));
}

int oDateBox::DefaultYear() { return g_defaultYear; }
void oDateBox::SetDefaultYear(int year) { g_defaultYear = year; }

QString oDateBox::Text() const {
    const QString text = ValidatedTextBox::Text();
    return text.isEmpty() && m_showTickBox ? kNoDateText : text;
}

void oDateBox::SetText(const QString& text) {
    if (m_showTickBox && !text.isEmpty() && text != kNoDateText && !m_chkShowDate->Checked()) {
        // A real date behind an unticked box would read as a date while the box says none.
        m_hostTicking = true;
        m_chkShowDate->SetChecked(true);
        m_hostTicking = false;
    }
    ValidatedTextBox::SetText(text);
    if (text == kNoDateText && m_showTickBox)
        m_chkShowDate->SetChecked(false);
}

void oDateBox::SetShowTickBox(bool show) {
    m_showTickBox = show;
    Layout();
}

bool oDateBox::Validate(Cause cause) {
    QString text = ValidatedTextBox::Text();
    // The empty text is valid: no date.
    if (text.isEmpty())
        return true;
    if (g_defaultYear == 0)
        g_defaultYear = Today().year();
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    text.replace(QLatin1Char(' '), QLatin1Char('/'));
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    WriteText(text);
    const auto date = ReadDate(text, g_defaultYear);
    if (!date)
        return false;
    // The no-date value as stored stays as it is: rewriting it with its century would turn
    // "no date" into a real 31 December 2029.
    if (cause == Cause::Program && text == kNoDateText)
        return true;
    WriteText(FormatDate(*date));
    // Every date checked is remembered, one the program loads as much as one typed, so a box
    // passed through with Tab leaves the same year as loading it did. 2029 is the no-date
    // value's year and is never remembered.
    if (date->year != 2029)
        g_defaultYear = date->year;
    return true;
}

void oDateBox::OnTick(bool ticked) {
    TextBox()->setEnabled(ticked);
    if (!ticked) {
        WriteText(QString());
        return;
    }
    if (m_hostTicking)
        return;
    WriteText(ShortDateText(Today()));
    RunCheck(Cause::Asked);
    TextBox()->setFocus(Qt::OtherFocusReason);
}

void oDateBox::Layout() {
    m_chkShowDate->setVisible(m_showTickBox);
    PointFocus();
    m_chkShowDate->move(0, TwipsToPixels(kTickTopTwips));
    SetInnerLeft(m_showTickBox ? TwipsToPixels(kTextLeftTwips) : 0);
}

void oDateBox::PointFocus() {
    const bool toDate = !m_showTickBox || TextBox()->isEnabled();
    setFocusProxy(toDate ? static_cast<QWidget*>(TextBox()) : m_chkShowDate);
}

bool oDateBox::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = ValidatedTextBox::eventFilter(watched, event);
    if (watched == TextBox() && event->type() == QEvent::EnabledChange)
        PointFocus();
    return handled;
}

void oDateBox::resizeEvent(QResizeEvent* event) {
    ValidatedTextBox::resizeEvent(event);
    Layout();
}

} // namespace qx3
