#include "ValidatedTextBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>

#include "FocusEntry.h"
#include "TextBoxFrame.h"
#include "Units.h"

namespace qx3 {
namespace {

constexpr int kBoxHeightTwips = 285;

// The box taking its focus back. While it does, the box the user was moving to loses a focus it
// never really had: it must neither check nor take the focus back in turn, or two invalid
// boxes would throw the focus between them for ever.
ValidatedTextBox* g_reclaiming = nullptr;

} // namespace

ValidatedTextBox::ValidatedTextBox(const QString& designedText, bool checkProgramText,
                                   QWidget* parent)
    : QWidget(parent), m_checkProgramText(checkProgramText) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    m_txtText = new FramedLineEdit(designedText, this);
    m_txtText->setObjectName(QStringLiteral("txtText"));
    m_txtText->setFixedHeight(TwipsToPixels(kBoxHeightTwips));
    m_txtText->installEventFilter(this);
    SelectAllOnEntry(m_txtText, m_txtText);
    // The control hands the focus to its inner box.
    setFocusProxy(m_txtText);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(m_txtText->height());
    SetColour(kValidColour);
    connect(m_txtText, &QLineEdit::textChanged, this, &ValidatedTextBox::OnTextChanged);
}

QString ValidatedTextBox::Text() const { return m_txtText->text(); }

void ValidatedTextBox::SetText(const QString& text) { m_txtText->setText(text); }

void ValidatedTextBox::ResetText(const QString& text) {
    SetColour(kValidColour);
    SetText(text);
}

bool ValidatedTextBox::Enabled() const { return m_txtText->isEnabled(); }

void ValidatedTextBox::SetEnabled(bool enabled) { m_txtText->setEnabled(enabled); }

bool ValidatedTextBox::ShownInvalid() const {
    return m_txtText->palette().color(QPalette::Base) == ColourFromBGR(kInvalidColour);
}

bool ValidatedTextBox::CheckBeforeDefault() { return RunCheck(Cause::Asked); }

bool ValidatedTextBox::RunCheck(Cause cause) {
    if (m_checking)
        return true;
    m_checking = true;
    SetColour(kValidColour);
    const bool valid = Validate(cause);
    m_checking = false;
    if (!valid) {
        if (m_txtText->isEnabled() || ColourDisabledInvalid())
            SetColour(kInvalidColour);
        if (cause != Cause::Program)
            ReturnFocus();
    }
    return valid;
}

void ValidatedTextBox::WriteText(const QString& text) {
    if (m_txtText->text() == text)
        return;
    const bool was = m_checking;
    m_checking = true;
    m_txtText->setText(text);
    m_checking = was;
}

bool ValidatedTextBox::IsActiveControl() const {
    // While its window loads nobody can be typing into the box, though the window may already
    // have given it the focus: a text set then is the program's and is checked at once.
    return window()->isVisible() && window()->focusWidget() == m_txtText;
}

void ValidatedTextBox::SetInnerLeft(int left) {
    m_innerLeft = left;
    m_txtText->setGeometry(m_innerLeft, 0, qMax(0, width() - m_innerLeft), m_txtText->height());
}

void ValidatedTextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetInnerLeft(m_innerLeft);
}

void ValidatedTextBox::OnTextChanged() {
    if (m_checkProgramText && !m_checking && !IsActiveControl())
        RunCheck(Cause::Program);
}

void ValidatedTextBox::SetColour(std::uint32_t bgr) {
    QPalette palette = m_txtText->palette();
    palette.setColor(QPalette::Base, ColourFromBGR(bgr));
    m_txtText->setPalette(palette);
}

void ValidatedTextBox::ReturnFocus() {
    if (g_reclaiming || !m_txtText->isEnabled() || !m_txtText->isVisible())
        return;
    g_reclaiming = this;
    m_txtText->setFocus(Qt::OtherFocusReason);
    g_reclaiming = nullptr;
}

bool ValidatedTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_txtText)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        m_entered = true;
    } else if (event->type() == QEvent::FocusOut) {
        // Another window, a context menu or the menu bar taking the focus is not leaving the
        // box; the focus going on from there to another control of the window is.
        if (FocusLent(static_cast<QFocusEvent*>(event)->reason())) {
            WatchLentFocus(m_txtText, [this](QWidget*) {
                if (!g_reclaiming)
                    Leave();
            });
            return false;
        }
        if (g_reclaiming && g_reclaiming != this)
            return false;
        // Focus taken back: the inner box keeps its caret and selection as if it never left.
        if (!Leave() && m_txtText->hasFocus())
            return true;
    }
    return false;
}

bool ValidatedTextBox::Leave() {
    if (!m_entered)
        return true;
    m_entered = false;
    const bool valid = RunCheck(Cause::Left);
    emit Left(valid);
    return valid;
}

bool BoxesValid(const std::vector<ValidatedTextBox*>& boxes) {
    for (ValidatedTextBox* box : boxes) {
        if (!box->Enabled())
            continue;
        if (!box->CheckBeforeDefault()) {
            box->TextBox()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool KeepsStoredValue(ValidatedTextBox& box) {
    return !box.Enabled() && !box.CheckBeforeDefault();
}

} // namespace qx3
