/*
 * Underlines misspelt words in a document while the spelling answers are fetched in the
 * background. highlightBlock splits each block into words, underlines those the checker already
 * knows to be wrong, and queues unknown words with their block. StartBatch hands the queued words
 * to a pool thread one batch at a time, and a 15 ms timer calls CollectBatch, which starts the
 * next batch if more words wait and otherwise redraws each queued block once. The highlighter and
 * its worker share only the Batch, through a shared pointer, and the next drawing pass reads the
 * answers from the checker.
 */
#include "SpellHighlighter.h"

#include <QRunnable>
#include <QTextDocument>
#include <QTextLayout>
#include <QThreadPool>

#include <atomic>
#include <set>

#include "SpellChecker.h"

namespace qx3 {

namespace {

bool IsApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

} // namespace

// Words handed to the worker; it sets done when every one is checked (the answers are kept by
// the checker). Shared so that a box closed mid-batch leaves the worker nothing dangling.
struct SpellHighlighter::Batch {
    QStringList words;
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
};

// "don't 2nd go" gives "don't" at 0 (length 5) and "go" at 10 (length 2); "2nd" holds a digit and
// is skipped. A word starts only at a letter or digit, and an apostrophe stays inside it only when
// a letter follows, so "dogs'" gives "dogs".
std::vector<WordSpan> SplitWords(const QString& text) {
    std::vector<WordSpan> words;
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n) {
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const int start = i;
        bool hasDigit = false;
        while (i < n) {
            const QChar c = text[i];
            if (c.isLetterOrNumber() || c.isMark()) {
                hasDigit = hasDigit || c.isDigit();
                ++i;
            } else if (IsApostrophe(c) && i + 1 < n && text[i + 1].isLetter()) {
                ++i;
            } else {
                break;
            }
        }
        if (!hasDigit)
            words.push_back({start, i - start});
    }
    return words;
}

SpellHighlighter::SpellHighlighter(QTextDocument* document, std::shared_ptr<SpellChecker> checker)
    : QSyntaxHighlighter(document), checker_(std::move(checker)) {
    misspelt_.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt_.setUnderlineColor(Qt::red);
    poll_.setInterval(15);
    connect(&poll_, &QTimer::timeout, this, &SpellHighlighter::CollectBatch);
    // A word added from any box: draw this one again so the word loses its underline.
    connect(checker_.get(), &SpellChecker::WordAdded, this, [this] { rehighlight(); });
}

SpellHighlighter::~SpellHighlighter() {
    // The worker stops after the word it is checking; the batch it holds outlives the highlighter
    // through the shared pointer.
    if (running_)
        running_->abandoned = true;
}

bool SpellHighlighter::IsChecking() const { return running_ || !waiting_.isEmpty(); }

// Reads back the formats this highlighter set on the block's layout, so only the spelling
// underline counts and no other formatting does.
bool SpellHighlighter::IsMarkedMisspelt(int position) const {
    if (!document())
        return false;
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || !block.layout())
        return false;
    const int offset = position - block.position();
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange& range : ranges) {
        if (offset >= range.start && offset < range.start + range.length &&
            range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            return true;
    }
    return false;
}

void SpellHighlighter::highlightBlock(const QString& text) {
    bool blockWaits = false;
    for (const WordSpan& span : SplitWords(text)) {
        const QString word = text.mid(span.Start, span.Length);
        // No answer yet means the word is queued and its block drawn again later; it is not
        // underlined for now.
        const std::optional<bool> known = checker_->Known(word);
        if (!known) {
            waiting_.insert(word);
            blockWaits = true;
        } else if (!*known) {
            setFormat(span.Start, span.Length, misspelt_);
        }
    }
    if (blockWaits) {
        blocks_.push_back(currentBlock());
        // Deferred to the event loop, so the words of every block drawn in this pass go into one
        // batch; any extra queued starts return at once while a batch runs.
        if (!running_)
            QTimer::singleShot(0, this, &SpellHighlighter::StartBatch);
        if (!poll_.isActive())
            poll_.start();
    }
}

void SpellHighlighter::StartBatch() {
    if (running_ || waiting_.isEmpty())
        return;
    auto batch = std::make_shared<Batch>();
    batch->words = QStringList(waiting_.begin(), waiting_.end());
    waiting_.clear();
    running_ = batch;
    // The worker captures the batch and the checker's background check function but not this
    // object, so it never reaches the highlighter.
    QThreadPool::globalInstance()->start([batch, check = checker_->BackgroundCheck()] {
        for (const QString& word : batch->words) {
            if (batch->abandoned)
                break;
            check(word);
        }
        batch->done = true;
    });
    if (!poll_.isActive())
        poll_.start();
}

void SpellHighlighter::CollectBatch() {
    if (running_ && !running_->done)
        return;
    running_.reset();
    if (!waiting_.isEmpty()) {
        // Words met while the worker ran: their blocks stay listed until their answers come.
        StartBatch();
        return;
    }
    poll_.stop();
    std::vector<QTextBlock> blocks;
    // Swapped out before redrawing, because each redraw runs highlightBlock, which may list its
    // block again.
    blocks.swap(blocks_);
    std::set<int> drawn;
    for (const QTextBlock& block : blocks) {
        // Blocks deleted or moved to another document since they were listed are skipped.
        if (!block.isValid() || block.document() != document())
            continue;
        // A block listed several times, for several unknown words, is drawn only once.
        if (drawn.insert(block.blockNumber()).second)
            rehighlightBlock(block);
    }
}

} // namespace qx3
