#include "oDateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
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
    m_chkShowDate->TickBox()->installEventFilter(this);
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

bool oDateBox::IsPart(const QWidget* widget) const {
    return widget && (widget == TextBox() || widget == m_chkShowDate->TickBox());
}

bool oDateBox::TabPressed(QWidget* part, bool backwards) {
    QCheckBox* tick = m_chkShowDate->TickBox();
    if (!backwards || !m_showTickBox || !TextBox()->isEnabled() || !tick->isEnabled())
        return false;
    if (part == TextBox()) {
        tick->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Out of the box, past the date: for this one move the date takes no focus.
    const Qt::FocusPolicy policy = TextBox()->focusPolicy();
    TextBox()->setFocusPolicy(Qt::NoFocus);
    focusNextPrevChild(false);
    TextBox()->setFocusPolicy(policy);
    return true;
}

// The window's chain holds the parts as they were made, the date first and then the tick box
// control with its tick box, and is never reordered: a tick box moved without its control would
// leave the control (which hands its focus to the tick box) as a stop of its own after the date,
// and Tab would then throw the focus between the two parts for ever. So Tab goes date, tick box,
// out of the box. Shift+Tab goes the same two stops in the same order: into the box it lands in
// the date (the tick box it meets first hands the focus on), from the date it goes to the tick box,
// and from the tick box out of the box backwards. So whichever way the focus came in (Tab,
// Shift+Tab, a click), each of the two keys goes round the window's whole order, each stop once.
bool oDateBox::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = ValidatedTextBox::eventFilter(watched, event);
    auto* part = qobject_cast<QWidget*>(watched);
    if (!IsPart(part))
        return handled;
    if (event->type() == QEvent::EnabledChange && part == TextBox()) {
        PointFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return handled;
        const bool backwards =
            key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        return TabPressed(part, backwards) || handled;
    } else if (event->type() == QEvent::FocusOut) {
        // By now the application's focus widget is the one the focus goes to.
        m_focusInside = IsPart(QApplication::focusWidget());
    } else if (event->type() == QEvent::FocusIn) {
        const bool fromOutside = !m_focusInside;
        m_focusInside = true;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (fromOutside && reason == Qt::BacktabFocusReason && part != TextBox() &&
            TextBox()->isEnabled()) {
            TextBox()->setFocus(reason);
            return true; // the tick box never had the focus to show
        }
    }
    return handled;
}

void oDateBox::resizeEvent(QResizeEvent* event) {
    ValidatedTextBox::resizeEvent(event);
    Layout();
}

} // namespace qx3
