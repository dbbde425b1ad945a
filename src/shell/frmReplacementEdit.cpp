/*
 * Edits a text replacement, made of an input text and the output text it becomes. Initialise fills
 * the two boxes from an existing replacement or leaves them empty for a new one, turning its
 * stored CR LF line ends into the plain newlines the text box shows. cmdSave_Click checks both
 * boxes and creates the replacement through the preferences database when there was none. It then
 * writes both texts back, the output in CR LF form.
 */
#include "frmReplacementEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Confirmations.h"
#include "DialogLook.h"
#include "FocusOrder.h"
#include "MessageBox.h"
#include "Preferences.h"
#include "TextBoxFrame.h"
#include "TextReplacements.h"
#include "clsQX3PreferencesDatabase.h"
#include "oCustomButton.h"
#include "oFrame.h"

namespace qx3 {
namespace {

constexpr int kWidth = 6600;
constexpr int kHeight = 4560;

// The output text is kept with CR LF line ends, as every stored text of the program.
QString StoredText(const QString& shown) {
    QString text = shown;
    // Each newline becomes CR LF, so "a\nb" is stored as "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString ShownText(const std::string& stored) {
    QString text = QString::fromStdString(stored);
    // Only CR LF pairs are turned back, so "a\r\nb" shows as "a\nb" and a lone CR stays as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

frmReplacementEdit::frmReplacementEdit(QWidget* parent)
    : QX3Dialog(QStringLiteral("frmReplacementEdit"), parent) {
    ApplyDialogLook(*this, QStringLiteral("Replacement"), kWidth, kHeight);
    PlaceHeaderBar(*this, kWidth, QStringLiteral("Replacement"),
                   QStringLiteral("Change input and output text"), 14);
    oFrame* frame = PlaceMainFrame(*this, kWidth, QStringLiteral("Replacement"), 2640);
    PlaceLabel(frame, "lblInputText", QStringLiteral("Input Text:*"), 120, 360, 1320, 285, true);
    m_txtInputText = new FramedLineEdit(QString(), frame);
    m_txtInputText->setObjectName(QStringLiteral("txtInputText"));
    PlaceInTwips(m_txtInputText, 1560, 360, 4560, 285);
    PlaceLabel(frame, "lblOutputText", QStringLiteral("Output Text:*"), 120, 765, 1320, 285, true);
    m_txtOutputText = new FramedPlainTextEdit(frame);
    m_txtOutputText->setObjectName(QStringLiteral("txtOutputText"));
    // Tab moves focus on to Save, as in the focus order, instead of typing a tab character into
    // the output.
    m_txtOutputText->setTabChangesFocus(true);
    m_txtOutputText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceInTwips(m_txtOutputText, 1560, 765, 4560, 1680);

    const SaveCancelButtons buttons = PlaceSaveCancelButtons(*this, kWidth, 4065);
    m_cmdSave = buttons.Save;
    m_cmdCancel = buttons.Cancel;
    connect(m_cmdSave, &oCustomButton::Click, this, &frmReplacementEdit::cmdSave_Click);
    connect(m_cmdCancel, &oCustomButton::Click, this, &frmReplacementEdit::cmdCancel_Click);
    SetFocusOrder({m_txtInputText, m_txtOutputText, m_cmdSave, m_cmdCancel});
}

void frmReplacementEdit::Initialise(std::shared_ptr<clsQX3Replacement> replacement) {
    m_replacement = std::move(replacement);
    if (!m_replacement)
        return;
    m_txtInputText->setText(QString::fromStdString(m_replacement->InputText()));
    m_txtOutputText->setPlainText(ShownText(m_replacement->OutputText()));
}

void frmReplacementEdit::cmdSave_Click() {
    // Both boxes must be filled before the character check runs.
    if (!CheckForBlanks({m_txtInputText, m_txtOutputText}))
        return;
    if (!IsAlphaNumeric(m_txtInputText->text())) {
        CustomMessage(QStringLiteral("Only alpha-numeric characters are allowed in the Input Text "
                                     "field"),
                      QStringLiteral("Invalid Characters"), mbOK, miNotice);
        return;
    }
    // The new replacement is added only after both checks pass, so a refused Save or a Cancel adds
    // none; with no preferences, Save does nothing and the window stays open.
    if (!m_replacement) {
        clsQX3PreferencesDatabase* preferences = Preferences();
        if (!preferences)
            return;
        m_replacement = preferences->AddReplacement();
    }
    // The input text is stored exactly as typed.
    m_replacement->SetInputText(m_txtInputText->text().toStdString());
    m_replacement->SetOutputText(StoredText(m_txtOutputText->toPlainText()).toStdString());
    accept();
}

void frmReplacementEdit::cmdCancel_Click() {
    // Nothing typed reaches the replacement on Cancel.
    ConfirmCancelEdit(QStringLiteral("Replacement"), QString());
    reject();
}

} // namespace qx3
