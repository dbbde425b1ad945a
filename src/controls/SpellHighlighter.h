#pragma once
// Red underlines under misspelt words. The drawing pass only looks words up among the answers
// already known; unknown words are checked on a worker thread and their blocks drawn again when
// the answers arrive, so a long text never holds up typing.
#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTimer>

#include <memory>
#include <vector>

namespace qx3 {

class SpellChecker;

struct WordSpan {
    int Start = 0;
    int Length = 0;
};

// The words of a text worth checking: runs of letters with inner apostrophes; runs that hold a
// digit (references, "2nd") are left alone.
std::vector<WordSpan> SplitWords(const QString& text);

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SpellHighlighter(QTextDocument* document, std::shared_ptr<SpellChecker> checker);
    ~SpellHighlighter() override;

    SpellChecker& Checker() const { return *checker_; }
    // True while words wait for the worker.
    bool IsChecking() const;
    // True when the character at position is drawn as part of a misspelt word.
    bool IsMarkedMisspelt(int position) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Batch;
    void StartBatch();
    void CollectBatch();

    std::shared_ptr<SpellChecker> checker_;
    QTextCharFormat misspelt_;
    QSet<QString> waiting_;          // unknown words not yet handed to the worker
    std::vector<QTextBlock> blocks_; // blocks to draw again when answers arrive
    std::shared_ptr<Batch> running_;
    QTimer poll_;
};

} // namespace qx3
