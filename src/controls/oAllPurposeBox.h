#pragma once
// The general text field: single- or multi-line, with a counter of the characters left against
// an allowance, the user's text replacements as a space is typed, spell checking with red
// underlines, and "Edit Replacements..." in its context menu.
//
// The inner Qt control holds "\n"; Text() and SetText() speak the stored form, CR LF.
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "FocusEntry.h"
#include "TextBoxFrame.h"

class QLabel;
class QMenu;

namespace qx3 {

class SpellHighlighter;

// The shell registers how to open the preferences on its replacements page; with none, the
// menu entry is shown disabled.
void SetEditReplacementsOpener(std::function<void()> opener);

class oAllPurposeBox;

// The inner text control, with the program's text box frame. A single-line box leaves Enter to
// its window (the default button).
class AllPurposeEdit : public FramedPlainTextEdit {
    Q_OBJECT
public:
    explicit AllPurposeEdit(oAllPurposeBox& box);

    // One line `height` high: the text where the program's one-line boxes put theirs, centred
    // down the box and as far in from the frame. Several lines: from the top, at the edge.
    void PlaceText(bool oneLine, int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    oAllPurposeBox& box_;
    FocusEntry entry_;
};

class oAllPurposeBox : public QWidget {
    Q_OBJECT
    // Read by name, as the required-fields check reads every box.
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    // Counter colours (0xBBGGRR).
    static constexpr std::uint32_t kPlentyColour = 0x3E7F00; // green: 6 or more left
    static constexpr std::uint32_t kFewColour = 0x1A86E0;    // orange: 1 to 5 left
    static constexpr std::uint32_t kOverRunColour = 0xBC7200; // blue: used up, over-run expected
    static constexpr std::uint32_t kUsedUpColour = 0x1611B1;  // red: used up

    explicit oAllPurposeBox(QWidget* parent = nullptr);
    ~oAllPurposeBox() override;

    QString Text() const;
    void SetText(const QString& text);

    bool AllowReplacements() const { return allowReplacements_; }
    void SetAllowReplacements(bool on) { allowReplacements_ = on; }
    bool OverRun() const { return overRun_; }
    void SetOverRun(bool on);
    int CharacterAllowance() const { return allowance_; }
    void SetCharacterAllowance(int allowance);
    bool SpellCheck() const;
    void SetSpellCheck(bool on);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool on);

    AllPurposeEdit* Editor() const { return edit_; }
    SpellHighlighter* Highlighter() const;
    QString CounterText() const;
    bool CounterVisible() const;
    // The colour behind the counter, as 0xBBGGRR (white until the first counter update).
    std::uint32_t CounterColour() const { return counterColour_; }

    // The context menu for a point of the inner control's viewport: spelling suggestions and
    // "Add to dictionary" over a misspelt word, the usual editing entries and
    // "Edit Replacements...". The caller shows and deletes it.
    QMenu* CreateContextMenu(const QPoint& viewportPos);

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class AllPurposeEdit;
    void OnTextChanged();
    void UpdateCounter();
    void Layout();
    void OnKeyReleased(int key);
    // "Add to dictionary": the user is told, and the log says why, when the word file cannot be
    // written.
    void AddToDictionary(const QString& word);

    AllPurposeEdit* edit_ = nullptr;
    QLabel* counter_ = nullptr;
    QPointer<SpellHighlighter> highlighter_;
    bool allowReplacements_ = true;
    bool overRun_ = false;
    int allowance_ = 0;
    bool multiLine_ = false;
    std::uint32_t counterColour_ = 0xFFFFFF;
    QString shownText_; // the inner text at the last change, to tell text changes from redraws
    QString setStored_; // the stored form last given to SetText, returned while untouched
    QString setShown_;
};

} // namespace qx3
