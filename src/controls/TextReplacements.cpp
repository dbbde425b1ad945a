/*
 * Carries out the user's text replacements when a space is typed. ApplyReplacements reads the list
 * from the one stored provider, puts the outputs on one line for one-line controls, runs
 * ReplaceWords on the control's text and caret, and writes the result back through
 * IReplaceableText::Replace. The two adapters then rewrite only the span DifferingSpan finds, so
 * the text on either side is left in place. KeyToChar and IsAlphaNumeric are helpers for key codes
 * and ASCII text.
 */
#include "TextReplacements.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace qx3 {

namespace {

std::function<std::vector<TextReplacement>()>& Provider() {
    // A function-local static: one provider for the whole program, built on first use and empty
    // until SetReplacementsProvider sets it.
    static std::function<std::vector<TextReplacement>()> provider;
    return provider;
}

// The first and one-past-last positions where two texts differ, as [prefix, a.size() - suffix)
// in a and [prefix, b.size() - suffix) in b.
void DifferingSpan(const QString& a, const QString& b, int& prefix, int& suffix) {
    // Example: "teh x" against "the x" gives prefix 1 and suffix 2, so the differing span is "eh"
    // in a and "he" in b.
    const int common = static_cast<int>(std::min(a.size(), b.size()));
    prefix = 0;
    while (prefix < common && a[prefix] == b[prefix])
        ++prefix;
    suffix = 0;
    // The suffix stops at common - prefix so that it never overlaps the prefix: "aa" against "aaa"
    // gives prefix 2 and suffix 0, an empty span in a and "a" in b.
    while (suffix < common - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
}

} // namespace

QString OnOneLine(QString text) {
    // The CR LF pair goes first so that it becomes one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator),
                                  QChar(QChar::ParagraphSeparator)})
        text.replace(lineBreak, QLatin1Char(' '));
    return text;
}

void SetReplacementsProvider(std::function<std::vector<TextReplacement>()> provider) {
    Provider() = std::move(provider);
}

std::vector<TextReplacement> CurrentReplacements() {
    return Provider() ? Provider()() : std::vector<TextReplacement>{};
}

QString PlainTextEditReplaceable::Text() const { return edit_.toPlainText(); }

int PlainTextEditReplaceable::SelStart() const {
    const QTextCursor cursor = edit_.textCursor();
    // selectionStart is the lower end of a selection, and the caret itself when nothing is
    // selected.
    return cursor.selectionStart();
}

void PlainTextEditReplaceable::Replace(const QString& newText, int caret) {
    const QString old = edit_.toPlainText();
    int prefix = 0, suffix = 0;
    DifferingSpan(old, newText, prefix, suffix);
    QTextCursor cursor(edit_.document());
    // The cursor covers only the differing span, and insertText replaces it, so the rest of the
    // document is left as it was.
    cursor.setPosition(prefix);
    cursor.setPosition(static_cast<int>(old.size()) - suffix, QTextCursor::KeepAnchor);
    cursor.insertText(newText.mid(prefix, newText.size() - prefix - suffix));
    QTextCursor place = edit_.textCursor();
    place.setPosition(std::clamp(caret, 0, static_cast<int>(newText.size())));
    edit_.setTextCursor(place);
}

QString LineEditReplaceable::Text() const { return edit_.text(); }

int LineEditReplaceable::SelStart() const {
    // QLineEdit::selectionStart gives -1 with no selection, so the caret position is used instead.
    return edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
}

void LineEditReplaceable::Replace(const QString& newText, int caret) {
    const QString old = edit_.text();
    int prefix = 0, suffix = 0;
    DifferingSpan(old, newText, prefix, suffix);
    // Selecting and inserting keeps the line edit's undo history, which setText would clear.
    edit_.setSelection(prefix, static_cast<int>(old.size()) - suffix - prefix);
    edit_.insert(newText.mid(prefix, newText.size() - prefix - suffix));
    edit_.setCursorPosition(std::clamp(caret, 0, static_cast<int>(newText.size())));
}

ReplacedText ReplaceWords(const QString& text, int caret,
                          const std::vector<TextReplacement>& replacements) {
    // The caret is clamped first, so the shifts below start from a position inside the text.
    ReplacedText result{text, std::clamp(caret, 0, static_cast<int>(text.size())), false};
    QString& work = result.Text;
    for (const TextReplacement& replacement : replacements) {
        const QString& input = replacement.InputText;
        const QString& output = replacement.OutputText;
        // An empty input would turn every double space into the output.
        if (input.isEmpty() || input == output)
            continue;
        // The trailing space makes a match a whole word that has just been ended by a space.
        const QString pattern = input + QLatin1Char(' ');
        qsizetype from = 0;
        while (true) {
            const qsizetype at = work.indexOf(pattern, from);
            if (at < 0)
                break;
            const bool startsWord = at == 0 || work[at - 1] == QLatin1Char(' ') ||
                                    work[at - 1] == QLatin1Char('\n');
            if (!startsWord) {
                // A match inside a longer word is skipped by one character, so a later whole-word
                // match is still found.
                from = at + 1;
                continue;
            }
            work.replace(at, input.size(), output);
            result.Changed = true;
            const int start = static_cast<int>(at);
            const int delta = static_cast<int>(output.size() - input.size());
            // Example: "btw ok " with the caret at 7 and "btw" becoming "by the way": the caret is
            // past the word, so it moves by 7 to 14, the end of "by the way ok ". A caret inside
            // the word goes to the end of the output.
            if (result.Caret >= start + input.size())
                result.Caret += delta;
            else if (result.Caret > start)
                result.Caret = start + static_cast<int>(output.size());
            // The space after this word may start the next one: two neighbouring words are
            // both replaced.
            from = at + output.size() + 1;
        }
    }
    result.Caret = std::clamp(result.Caret, 0, static_cast<int>(work.size()));
    return result;
}

void ApplyReplacements(int keyCode, IReplaceableText& textControl) {
    // Only the space bar triggers replacements; every other key returns at once.
    if (KeyToChar(keyCode) != QLatin1Char(' '))
        return;
    std::vector<TextReplacement> replacements = CurrentReplacements();
    if (replacements.empty())
        return;
    if (textControl.OneLine()) {
        // CurrentReplacements returns the list by value, so only this local list is changed.
        for (TextReplacement& replacement : replacements)
            replacement.OutputText = OnOneLine(replacement.OutputText);
    }
    const QString text = textControl.Text();
    const ReplacedText replaced = ReplaceWords(text, textControl.SelStart(), replacements);
    // Changed can be true while the text is the same, as with "a" to "b" followed by "b" to "a";
    // nothing is written then.
    if (!replaced.Changed || replaced.Text == text)
        return;
    textControl.Replace(replaced.Text, replaced.Caret);
}

QChar KeyToChar(int keyCode) {
    // Qt's letter key codes equal the upper-case ASCII codes, and they are mapped to lower case
    // here because no modifier is held.
    if (keyCode >= Qt::Key_A && keyCode <= Qt::Key_Z)
        return QChar(keyCode - Qt::Key_A + 'a');
    // From Key_Space to Key_AsciiTilde, Qt's key codes equal the ASCII codes, so the code is the
    // character.
    if (keyCode >= Qt::Key_Space && keyCode <= Qt::Key_AsciiTilde)
        return QChar(keyCode);
    switch (keyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar('\r');
    case Qt::Key_Tab:
        return QChar('\t');
    case Qt::Key_Backspace:
        return QChar('\b');
    case Qt::Key_Escape:
        return QChar(0x1B);
    default:
        return QChar(0);
    }
}

bool IsAlphaNumeric(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

} // namespace qx3
