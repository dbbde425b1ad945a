/*
 * Edits a rate set, made of a name and seven money rates, in one dialog, and computes the derived
 * rates for Calculate. Initialise either fills the boxes from an existing set or leaves them empty
 * for a new one. cmdSave_Click checks the name and every rate box, creates the set through the
 * preferences database if there was none, and copies each box's text into it. RateShare turns the
 * hourly text into pence through LeadingNumber and SharePence, and cmdCalculate_Click uses it to
 * fill the other six boxes.
 */
#include "frmPreferencesRateSetEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cstdlib>

#include "Confirmations.h"
#include "DialogLook.h"
#include "FocusOrder.h"
#include "Money.h"
#include "Preferences.h"
#include "clsQX3PreferencesDatabase.h"
#include "oAllPurposeBox.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"
#include "oFrame.h"

namespace qx3 {
namespace {

// Dialog sizes in twips.
constexpr int kWidth = 8520;
constexpr int kHeight = 4440;
constexpr int kRowHeight = 285;

// The number at the start of a text, as text: "12.5" of "12.5 an hour", "" of "abc".
QString LeadingNumber(const QString& text) {
    // Matches an optional sign, then digits with an optional point and more digits, or a point and
    // digits: "  -3 per call" gives "-3", ".5" gives ".5", "7." gives "7.", "1,000" gives "1". The
    // leading spaces matched by \s* are cut by trimmed.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed() : QString();
}

// units (1/10000 of a pound) ÷ denominator in pence, halves away from zero.
std::int64_t SharePence(std::int64_t units, std::int64_t denominator) {
    // One penny of the share is denominator × 100 units. For £12.34 (123400 units) over 10,
    // divisor is 1000: 123 pence, rest 400, and 800 < 1000 leaves £1.23. For £12.35 the rest is
    // 500, 1000 ≥ 1000, so it rounds up to £1.24.
    const std::int64_t divisor = denominator * 100;
    std::int64_t pence = units / divisor;
    const std::int64_t rest = units % divisor;
    if (2 * std::llabs(rest) >= divisor)
        pence += units < 0 ? -1 : 1;
    return pence;
}

} // namespace

QString RateShare(const QString& hourly, int denominator) {
    // Text after the number is dropped before parsing, so "12.34 an hour" is read as 12.34.
    const Money h = MoneyOrZero(LeadingNumber(hourly).toStdString());
    const std::int64_t pence = SharePence(h.Units(), denominator);
    return QString::fromStdString(Money::FromPence(pence).ToString(2));
}

frmPreferencesRateSetEdit::frmPreferencesRateSetEdit(QWidget* parent)
    : QX3Dialog(QStringLiteral("frmPreferencesRateSetEdit"), parent) {
    ApplyDialogLook(*this, QStringLiteral("Rate Set"), kWidth, kHeight);
    PlaceHeaderBar(*this, kWidth, QStringLiteral("Rate Set"),
                   QStringLiteral("Edit a standard rate set"), 10);
    oFrame* frame = PlaceMainFrame(*this, kWidth, QStringLiteral("Rate Set"), 2520);

    PlaceLabel(frame, "lblName", QStringLiteral("Name:*"), 120, 360, 1200, kRowHeight, true);
    m_txtName = new oAllPurposeBox(frame);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtName->SetMultiLine(false);
    m_txtName->SetSpellCheck(false);
    m_txtName->SetAllowReplacements(true);
    m_txtName->SetCharacterAllowance(0);
    PlaceInTwips(m_txtName, 1440, 360, 6615, kRowHeight);

    // Three columns of a label and its amount box; the last column's labels are the longest.
    const auto amount = [frame](const char* name, const char* label, int left, int labelWidth,
                                int top) {
        // name + 3 skips the "txt" prefix, so "txtHourly" gets the label "lblHourly".
        PlaceLabel(frame, (std::string("lbl") + (name + 3)).c_str(), QString::fromLatin1(label),
                   left, top, labelWidth, kRowHeight, true);
        auto* box = new oDecimalBox(frame);
        box->setObjectName(QString::fromLatin1(name));
        // The box starts 120 twips past the label's width: Letters Out's label at 5040 with width
        // 2040 puts its box at 7200, ending at 8055 inside the 8520 width.
        PlaceInTwips(box, left + labelWidth + 120, top, 855, kRowHeight);
        return box;
    };
    m_txtHourly = amount("txtHourly", "Hourly:*", 120, 1200, 810);
    m_cmdCalculate = PlaceButton(frame, "cmdCalculate", QStringLiteral("Calculate"), 2415, 765);
    m_txtCalls = amount("txtCalls", "Calls:*", 120, 1200, 1260);
    m_txtLettersIn = amount("txtLettersIn", "Letters In:*", 2520, 1320, 1260);
    m_txtLettersOut = amount("txtLettersOut", "Letters Out:*", 5040, 2040, 1260);
    m_txtAdvocacy = amount("txtAdvocacy", "Advocacy:*", 120, 1200, 1710);
    m_txtCounsel = amount("txtCounsel", "Counsel:*", 2520, 1320, 1710);
    m_txtTravelAndWaiting =
        amount("txtTravelAndWaiting", "Travel and Waiting:*", 5040, 2040, 1710);

    const SaveCancelButtons buttons = PlaceSaveCancelButtons(*this, kWidth, 3945);
    m_cmdSave = buttons.Save;
    m_cmdCancel = buttons.Cancel;
    connect(m_cmdSave, &oCustomButton::Click, this, &frmPreferencesRateSetEdit::cmdSave_Click);
    connect(m_cmdCancel, &oCustomButton::Click, this,
            &frmPreferencesRateSetEdit::cmdCancel_Click);
    connect(m_cmdCalculate, &oCustomButton::Click, this,
            &frmPreferencesRateSetEdit::cmdCalculate_Click);

    SetFocusOrder({m_txtName, m_txtHourly, m_cmdCalculate, m_txtCalls, m_txtLettersIn,
                   m_txtLettersOut, m_txtAdvocacy, m_txtCounsel, m_txtTravelAndWaiting, m_cmdSave,
                   m_cmdCancel});
}

void frmPreferencesRateSetEdit::Initialise(std::shared_ptr<clsQX3RateSet> rateSet) {
    m_rateSet = std::move(rateSet);
    if (!m_rateSet)
        return;
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    m_txtName->SetText(q(m_rateSet->Name()));
    m_txtHourly->SetText(q(m_rateSet->HourlyRate()));
    m_txtCalls->SetText(q(m_rateSet->CallsRate()));
    m_txtLettersIn->SetText(q(m_rateSet->LettersInRate()));
    m_txtLettersOut->SetText(q(m_rateSet->LettersOutRate()));
    m_txtAdvocacy->SetText(q(m_rateSet->AdvocacyRate()));
    m_txtCounsel->SetText(q(m_rateSet->CounselRate()));
    m_txtTravelAndWaiting->SetText(q(m_rateSet->TravelAndWaitingRate()));
}

void frmPreferencesRateSetEdit::cmdSave_Click() {
    // Only the name is checked for blanks; the rate boxes go through BoxesValid next.
    if (!CheckForBlanks({m_txtName}))
        return;
    // A rate its box refuses would be copied into every group that loads the set.
    if (!BoxesValid({m_txtHourly, m_txtCalls, m_txtLettersIn, m_txtLettersOut, m_txtAdvocacy,
                     m_txtCounsel, m_txtTravelAndWaiting}))
        return;
    // The new set is added only after every check passes, so a refused Save or a Cancel adds none;
    // with no preferences, Save does nothing and the window stays open.
    if (!m_rateSet) {
        clsQX3PreferencesDatabase* preferences = Preferences();
        if (!preferences)
            return;
        m_rateSet = preferences->AddRateSet();
    }
    // Each rate is stored as the text its box shows.
    const auto s = [](const oDecimalBox* box) { return box->Text().toStdString(); };
    m_rateSet->SetName(m_txtName->Text().toStdString());
    m_rateSet->SetHourlyRate(s(m_txtHourly));
    m_rateSet->SetCallsRate(s(m_txtCalls));
    m_rateSet->SetLettersInRate(s(m_txtLettersIn));
    m_rateSet->SetLettersOutRate(s(m_txtLettersOut));
    m_rateSet->SetAdvocacyRate(s(m_txtAdvocacy));
    m_rateSet->SetCounselRate(s(m_txtCounsel));
    m_rateSet->SetTravelAndWaitingRate(s(m_txtTravelAndWaiting));
    accept();
}

void frmPreferencesRateSetEdit::cmdCancel_Click() {
    // Nothing typed reaches the rate set on Cancel.
    ConfirmCancelEdit(QStringLiteral("Rate Set"), QString());
    reject();
}

void frmPreferencesRateSetEdit::cmdCalculate_Click() {
    // A refused hourly entry leaves the other six boxes untouched.
    if (!BoxesValid({m_txtHourly}))
        return;
    const QString hourly = m_txtHourly->Text();
    // Calls and Letters Out take a tenth of the hourly rate, Letters In a twentieth, and the last
    // three the hourly rate itself in pence. For "12.345": Letters In is 123450 over 2000, 61 rest
    // 1450, rounded to 0.62; Advocacy is 123450 over 100, 1234 rest 50, a half, so 12.35.
    m_txtCalls->SetText(RateShare(hourly, 10));
    m_txtLettersOut->SetText(RateShare(hourly, 10));
    m_txtLettersIn->SetText(RateShare(hourly, 20));
    m_txtAdvocacy->SetText(RateShare(hourly, 1));
    m_txtCounsel->SetText(RateShare(hourly, 1));
    m_txtTravelAndWaiting->SetText(RateShare(hourly, 1));
}

} // namespace qx3
