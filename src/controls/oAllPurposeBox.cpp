#include "oAllPurposeBox.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>

#include <cstdlib>
#include <cstring>
#include <string>

#include "MessageBox.h"
#include "SpellChecker.h"
#include "SpellHighlighter.h"
#include "TextDocument.h"
#include "TextReplacements.h"
#include "Units.h"

namespace qx3 {

namespace {

constexpr int kSingleLineHeight = TwipsToPixels(285);
constexpr int kCounterWidth = TwipsToPixels(495);
constexpr int kCounterTop = TwipsToPixels(30);
constexpr int kMaxSuggestions = 8;

std::function<void()>& Opener() {
    static std::function<void()> opener;
    return opener;
}

QString ToShown(const QString& stored) {
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString ToStored(const QString& shown) {
    QString stored = shown;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

QFont BoxFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

void SetEditReplacementsOpener(std::function<void()> opener) { Opener() = std::move(opener); }

AllPurposeEdit::AllPurposeEdit(oAllPurposeBox& box) : FramedPlainTextEdit(&box), box_(box) {
    setObjectName(QStringLiteral("txtText"));
    setFont(BoxFont());
    setTabChangesFocus(true);
}

void AllPurposeEdit::PlaceText(bool oneLine, int height) {
    if (!oneLine) {
        document()->setDocumentMargin(4);
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    document()->setDocumentMargin(0);
    // As a one-line box draws its text: in from the style's frame by the line edit's own margin
    // of two pixels, and the line centred in the box's height.
    constexpr int kLineEditMargin = 2;
    const QRect inside = contentsRect();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int left = std::max(0, frame + kLineEditMargin - inside.left());
    const int top = std::max(0, (height - fontMetrics().height() + 1) / 2 - inside.top());
    setViewportMargins(left, top, left, 0);
}

void AllPurposeEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !box_.MultiLine()) {
        // Left to the window, which clicks its default button.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AllPurposeEdit::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    box_.OnKeyReleased(event->key());
}

void AllPurposeEdit::focusInEvent(QFocusEvent* event) {
    const bool entered = entry_.Enters(event->reason());
    QPlainTextEdit::focusInEvent(event);
    // Coming back from another window or this box's own menu, the caret stays where it was.
    if (!entered || document()->isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void AllPurposeEdit::focusOutEvent(QFocusEvent* event) {
    entry_.Left(event->reason());
    QPlainTextEdit::focusOutEvent(event);
}

void AllPurposeEdit::contextMenuEvent(QContextMenuEvent* event) {
    // While shown it is a popup of the box's window, so that it opens over it at the pointer,
    // even above a modal window, and closes when dismissed. Guarded: the window may go meanwhile.
    QPointer<QMenu> menu = box_.CreateContextMenu(event->pos());
    menu->setParent(window(), Qt::Popup);
    menu->exec(event->globalPos());
    delete menu.data();
}

void AllPurposeEdit::insertFromMimeData(const QMimeData* source) {
    if (box_.MultiLine() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // A single-line box keeps its one line: pasted line breaks become spaces.
    insertPlainText(OnOneLine(source->text()));
}

oAllPurposeBox::oAllPurposeBox(QWidget* parent) : QWidget(parent) {
    counter_ = new QLabel(QStringLiteral("0"), this);
    counter_->setObjectName(QStringLiteral("lblCharacterAllowance"));
    counter_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    counter_->setFont(BoxFont());
    counter_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    edit_ = new AllPurposeEdit(*this);
    setFocusProxy(edit_);
    connect(edit_, &QPlainTextEdit::textChanged, this, &oAllPurposeBox::OnTextChanged);
    SetMultiLine(false);
}

oAllPurposeBox::~oAllPurposeBox() = default;

QString oAllPurposeBox::Text() const {
    const QString shown = edit_->toPlainText();
    // Untouched since it was set: give back exactly what was stored.
    if (shown == setShown_)
        return setStored_;
    return ToStored(shown);
}

void oAllPurposeBox::SetText(const QString& text) {
    setStored_ = text;
    setShown_ = ToShown(text);
    edit_->setPlainText(setShown_);
    // setPlainText may normalise what it shows (e.g. a no-break space); remember what it holds.
    setShown_ = edit_->toPlainText();
}

void oAllPurposeBox::SetOverRun(bool on) {
    overRun_ = on;
    UpdateCounter();
}

void oAllPurposeBox::SetCharacterAllowance(int allowance) {
    allowance_ = allowance;
    Layout();
    UpdateCounter();
}

bool oAllPurposeBox::SpellCheck() const { return highlighter_ != nullptr; }

void oAllPurposeBox::SetSpellCheck(bool on) {
    if (on == SpellCheck())
        return;
    if (on) {
        highlighter_ = new SpellHighlighter(edit_->document(), SpellChecker::Shared());
    } else {
        delete highlighter_.data();
        highlighter_ = nullptr;
    }
}

void oAllPurposeBox::SetMultiLine(bool on) {
    multiLine_ = on;
    if (on) {
        edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit_->PlaceText(false, 0);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // One line, no scroll bars, small margins: it looks and sizes like a line edit.
        edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_->PlaceText(true, kSingleLineHeight);
        setFixedHeight(kSingleLineHeight);
    }
    Layout();
}

SpellHighlighter* oAllPurposeBox::Highlighter() const { return highlighter_; }

QString oAllPurposeBox::CounterText() const { return counter_->text(); }

bool oAllPurposeBox::CounterVisible() const { return allowance_ != 0; }

void oAllPurposeBox::paintEvent(QPaintEvent*) {
    // The counter's colour shows behind its digits only: the text keeps its own frame.
    if (allowance_ == 0)
        return;
    QPainter painter(this);
    // As tall as the text box, wherever a host stretches the control.
    painter.fillRect(QRect(edit_->width(), 0, width() - edit_->width(), edit_->height()),
                     ColourFromBGR(counterColour_));
}

void oAllPurposeBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void oAllPurposeBox::Layout() {
    const int width = allowance_ != 0 ? std::max(0, this->width() - kCounterWidth) : this->width();
    const int height = multiLine_ ? this->height() : kSingleLineHeight;
    edit_->setGeometry(0, 0, width, height);
    counter_->setGeometry(width, kCounterTop, kCounterWidth, height - kCounterTop);
    // Without an allowance the text covers the counter.
    counter_->setVisible(allowance_ != 0);
}

void oAllPurposeBox::OnTextChanged() {
    const QString shown = edit_->toPlainText();
    if (shown == shownText_)
        return; // a redraw (underlines), not a change of the text
    shownText_ = shown;
    emit Change();
    UpdateCounter();
}

void oAllPurposeBox::UpdateCounter() {
    if (allowance_ == 0)
        return;
    const long long remaining = static_cast<long long>(allowance_) - Text().size();
    if (remaining >= 6)
        counterColour_ = kPlentyColour;
    else if (remaining >= 1)
        counterColour_ = kFewColour;
    else
        counterColour_ = overRun_ ? kOverRunColour : kUsedUpColour;
    update();
    QString caption = QString::number(std::llabs(remaining));
    if (overRun_)
        caption = QLatin1Char('(') + caption + QLatin1Char(')');
    counter_->setText(caption);
}

void oAllPurposeBox::OnKeyReleased(int key) {
    if (!allowReplacements_)
        return;
    PlainTextEditReplaceable replaceable(*edit_, !multiLine_);
    ApplyReplacements(key, replaceable);
}

void oAllPurposeBox::AddToDictionary(const QString& word) {
    if (!highlighter_)
        return;
    SpellChecker& checker = highlighter_->Checker();
    int error = 0;
    if (checker.AddWord(word, &error))
        return;
    // The word is accepted for this run all the same: say so, and that it will not last.
    const std::string path = QFile::encodeName(checker.CustomWordsFile()).toStdString();
    Services().WriteLog("Word Not Saved - " + (path.empty() ? "no dictionary file" : path) +
                        " - " + std::to_string(error) + " - " + std::strerror(error));
    QString text = QStringLiteral("The word \"") + word +
                   QStringLiteral("\" could not be stored in your dictionary. It is not "
                                  "underlined for now, but it will be underlined again the next "
                                  "time Tolvex QX3 starts.");
    if (!path.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(WriteFailureMessage(path, error));
    CustomMessage(text, QStringLiteral("Word Not Saved"), mbOK, miError);
}

QMenu* oAllPurposeBox::CreateContextMenu(const QPoint& viewportPos) {
    QMenu* menu = edit_->createStandardContextMenu(viewportPos);
    // The caller owns the menu, so it must not also die with the inner control; it stays a popup.
    menu->setParent(nullptr, Qt::Popup);
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();

    if (highlighter_ && highlighter_->Checker().HasDictionary()) {
        const QTextCursor at = edit_->cursorForPosition(viewportPos);
        const QTextBlock block = at.block();
        const int offset = at.position() - block.position();
        for (const WordSpan& span : SplitWords(block.text())) {
            if (offset < span.Start || offset > span.Start + span.Length)
                continue;
            const QString word = block.text().mid(span.Start, span.Length);
            SpellChecker& checker = highlighter_->Checker();
            if (checker.Check(word))
                break;
            const int start = block.position() + span.Start;
            const int length = span.Length;
            const QStringList suggestions = checker.Suggestions(word).mid(0, kMaxSuggestions);
            for (const QString& suggestion : suggestions) {
                QAction* action = new QAction(suggestion, menu);
                connect(action, &QAction::triggered, this, [this, start, length, word, suggestion] {
                    QTextCursor cursor(edit_->document());
                    cursor.setPosition(start);
                    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
                    // The text may have changed under an open menu: replace only the same word.
                    if (cursor.selectedText() == word)
                        cursor.insertText(suggestion);
                });
                menu->insertAction(first, action);
            }
            if (suggestions.isEmpty()) {
                QAction* none = new QAction(tr("(No suggestions)"), menu);
                none->setEnabled(false);
                menu->insertAction(first, none);
            }
            QAction* add = new QAction(tr("Add to dictionary"), menu);
            connect(add, &QAction::triggered, this, [this, word] { AddToDictionary(word); });
            menu->insertAction(first, add);
            if (first)
                menu->insertSeparator(first);
            break;
        }
    }

    menu->addSeparator();
    QAction* replacements = menu->addAction(QStringLiteral("Edit Replacements..."));
    replacements->setEnabled(static_cast<bool>(Opener()));
    connect(replacements, &QAction::triggered, this, [] {
        if (Opener())
            Opener()();
    });
    return menu;
}

} // namespace qx3
