// Spell checking a 100 KB text: what the typing thread pays (the drawing pass over known and
// unknown words, one keystroke) and what the worker pays to check every word of it.
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "SpellChecker.h"
#include "SpellHighlighter.h"

namespace {

using qx3::SpellChecker;
using qx3::SpellHighlighter;

// About 100 KB of plain English with a few misspellings; paragraphs of about 80 words unless
// oneParagraph.
QString MakeText(bool oneParagraph) {
    static const char* const kWords[] = {
        "the", "client", "attended", "court", "hearing", "solicitor", "letter", "telephone",
        "counsel", "advice", "received", "instructions", "considered", "documents", "prepared",
        "statement", "witness", "expert", "report", "fees", "claim", "costs", "travel",
        "waiting", "conference", "with", "and", "to", "of", "in", "on", "for", "about",
        "regarding", "further", "matter", "family", "proceedings", "order", "application",
        "drafted", "reviewed", "correspondence", "authority", "funding", "certificate",
        "recieve", "seperate", "occured", "acommodation", "judgement", "behaviour",
        "organisation", "colour", "favourable", "programme", "London", "Manchester", "Tuesday",
        "September", "don't", "it's", "children", "contact", "residence", "mediation",
        "arrangements", "disclosure", "bundle", "skeleton", "argument", "negotiations",
        "settlement", "agreed", "adjourned", "listed", "directions", "final", "interim"};
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, std::size(kWords) - 1);
    QString text;
    text.reserve(110 * 1024);
    int inParagraph = 0;
    while (text.size() < 100 * 1024) {
        text += QString::fromUtf8(kWords[pick(random)]);
        if (!oneParagraph && ++inParagraph == 80) {
            text += QLatin1Char('\n');
            inParagraph = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

std::shared_ptr<SpellChecker> FreshChecker() {
    QString aff;
    const QString dic = SpellChecker::FindDictionary(&aff);
    return std::make_shared<SpellChecker>(aff, dic, QString());
}

void WaitForWorker(SpellHighlighter& highlighter) {
    while (highlighter.IsChecking())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The drawing pass over 100 KB whose words are not known yet: only looked up and queued; the
// underlines come later from the worker.
void BM_DrawPassUnknownWords(benchmark::State& state) {
    QTextDocument document(MakeText(state.range(0) != 0));
    for (auto _ : state) {
        state.PauseTiming();
        auto checker = FreshChecker();
        SpellHighlighter highlighter(&document, checker);
        state.ResumeTiming();
        highlighter.rehighlight();
        state.PauseTiming();
        WaitForWorker(highlighter);
        highlighter.setDocument(nullptr);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * document.characterCount() * 2);
}
BENCHMARK(BM_DrawPassUnknownWords)->Arg(0)->Arg(1)->ArgNames({"oneParagraph"})
    ->Unit(benchmark::kMillisecond);

// The worker's whole job: every distinct word of 100 KB checked, and the blocks drawn again.
void BM_CheckEveryWordInTheBackground(benchmark::State& state) {
    QTextDocument document(MakeText(false));
    for (auto _ : state) {
        state.PauseTiming();
        auto checker = FreshChecker();
        SpellHighlighter highlighter(&document, checker);
        state.ResumeTiming();
        highlighter.rehighlight();
        WaitForWorker(highlighter);
        state.PauseTiming();
        highlighter.setDocument(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckEveryWordInTheBackground)->Unit(benchmark::kMillisecond);

// Drawing 100 KB again once every word is known (a word added to the dictionary does this).
void BM_DrawPassKnownWords(benchmark::State& state) {
    QTextDocument document(MakeText(false));
    SpellHighlighter highlighter(&document, FreshChecker());
    highlighter.rehighlight();
    WaitForWorker(highlighter);
    for (auto _ : state)
        highlighter.rehighlight();
}
BENCHMARK(BM_DrawPassKnownWords)->Unit(benchmark::kMillisecond);

// One typed character at the end of a 100 KB text, every word known: what typing costs. In one
// paragraph the whole 100 KB block is drawn again at each key.
void BM_Keystroke(benchmark::State& state) {
    QTextDocument document(MakeText(state.range(0) != 0));
    SpellHighlighter highlighter(&document, FreshChecker());
    highlighter.rehighlight();
    WaitForWorker(highlighter);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("a"));
        state.PauseTiming();
        cursor.deletePreviousChar();
        WaitForWorker(highlighter);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->ArgNames({"oneParagraph"})->Unit(benchmark::kMicrosecond);

} // namespace
