#pragma once
// The user's text replacements, applied when a space is typed in a general text box: every
// whole word that equals an input text becomes its output text.
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace qx3 {

struct TextReplacement {
    QString InputText;
    QString OutputText;
};

// The shell hands over the user's list (read at every space, so edits apply at once). With no
// provider there are no replacements.
void SetReplacementsProvider(std::function<std::vector<TextReplacement>()> provider);
std::vector<TextReplacement> CurrentReplacements();

// The text as a one-line box takes it, pasted or put in by a replacement: every line break
// (CR LF, CR, LF, a line or paragraph separator) a space, so nothing goes out of sight on a line
// the box does not show.
QString OnOneLine(QString text);

// What ApplyReplacements needs of a text control: its whole text and its caret.
class IReplaceableText {
public:
    virtual ~IReplaceableText() = default;
    virtual QString Text() const = 0;
    virtual int SelStart() const = 0;
    // A one-line control: the replacements' line breaks go in as spaces.
    virtual bool OneLine() const = 0;
    // Puts newText in place of the current text and the caret at caret. Controls replace only
    // the part that differs, so undo and scrolling survive.
    virtual void Replace(const QString& newText, int caret) = 0;
};

// The two kinds of Qt text control the program uses.
class PlainTextEditReplaceable : public IReplaceableText {
public:
    PlainTextEditReplaceable(QPlainTextEdit& edit, bool oneLine) : edit_(edit), oneLine_(oneLine) {}
    QString Text() const override;
    int SelStart() const override;
    bool OneLine() const override { return oneLine_; }
    void Replace(const QString& newText, int caret) override;

private:
    QPlainTextEdit& edit_;
    bool oneLine_;
};

class LineEditReplaceable : public IReplaceableText {
public:
    explicit LineEditReplaceable(QLineEdit& edit) : edit_(edit) {}
    QString Text() const override;
    int SelStart() const override;
    bool OneLine() const override { return true; }
    void Replace(const QString& newText, int caret) override;

private:
    QLineEdit& edit_;
};

struct ReplacedText {
    QString Text;
    int Caret = 0;
    bool Changed = false;
};

// The replacement itself on a text and its caret. A word counts when it starts the text, a line
// or follows a space, and is followed by a space. Replacements run in list order, each on the
// result of those before it. The caret keeps its place relative to the text around it and stays
// within the text.
ReplacedText ReplaceWords(const QString& text, int caret,
                          const std::vector<TextReplacement>& replacements);

// Applies the current replacements to the control when keyCode (a Qt key code) is the space bar;
// any other key leaves the control untouched. Nothing is written when nothing changes. A one-line
// control takes the replacements' texts on one line.
void ApplyReplacements(int keyCode, IReplaceableText& textControl);

// The character a key gives with no modifier held ('\0' when it gives none).
QChar KeyToChar(int keyCode);

// True when every character is an ASCII letter or digit (the empty text included).
bool IsAlphaNumeric(const QString& text);

} // namespace qx3
