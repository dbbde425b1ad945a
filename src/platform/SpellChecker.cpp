/*
 * Wraps Hunspell for spell checking and builds one program-wide checker on demand from the
 * installed en_GB dictionary and a custom words file. The dictionary handle and a cache of answers
 * live in a reference-counted Core, which the checker and any background lambdas share. The global
 * state's mutex guards creation of the checker and the folder name. Inside Core, one mutex
 * serialises Hunspell calls and another guards the answer cache, so checks from worker threads and
 * the GUI thread may run at the same time. Adding a word updates Hunspell, then the cache, then
 * the file.
 */
#include "SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <hunspell/hunspell.hxx>

#include <cerrno>
#include <mutex>

#include "AtomicFile.h"

namespace qx3 {

const QString SpellChecker::kCustomWordsFileName = QStringLiteral("CHCUSTOM.CUD");

namespace {

// Far more words than anyone adds by hand; a bigger file is not a word list.
constexpr std::size_t kMaxCustomWordsBytes = 64u * 1024u * 1024u;

// Holds the lazily built checker and the folder its word list comes from, both guarded by the
// state's own mutex; the checker is dropped whenever the folder changes.
struct SharedState {
    std::mutex mutex;
    std::shared_ptr<SpellChecker> checker;
    QString folder;
};

SharedState& State() {
    static SharedState state;
    return state;
}

// The British dictionary is UTF-8; it maps the typographic apostrophe itself.
std::string Encode(const QString& word) { return word.toUtf8().toStdString(); }

} // namespace

// The dictionary and the answers kept, shared with worker threads.
struct SpellChecker::Core {
    // Null when no dictionary was found; every word then counts as correct.
    std::unique_ptr<Hunspell> handle;
    std::mutex handleMutex; // Hunspell itself is not safe across threads
    std::mutex knownMutex;
    // Words already answered, true for correct. It only grows during the run, and an added word is
    // stored as true.
    QHash<QString, bool> known;

    std::optional<bool> Known(const QString& word) {
        std::lock_guard lock(knownMutex);
        const auto it = known.constFind(word);
        if (it == known.constEnd())
            return std::nullopt;
        return *it;
    }

    // The cache is read and filled under knownMutex, but Hunspell is asked under handleMutex
    // alone, so a slow lookup never blocks Known callers. Two threads asking the same new word may
    // both reach Hunspell and both store the same answer. Without a handle, the word is stored as
    // correct.
    bool Check(const QString& word) {
        if (const auto answer = Known(word))
            return *answer;
        bool correct = true;
        if (handle) {
            std::lock_guard lock(handleMutex);
            correct = handle->spell(Encode(word));
        }
        std::lock_guard lock(knownMutex);
        known.insert(word, correct);
        return correct;
    }

    // Overwrites any kept answer with true, so a word already marked wrong becomes correct at once
    // for both Known and Check.
    void Add(const QString& word) {
        if (handle) {
            std::lock_guard lock(handleMutex);
            handle->add(Encode(word));
        }
        std::lock_guard lock(knownMutex);
        known.insert(word, true);
    }
};

SpellChecker::SpellChecker(const QString& affPath, const QString& dicPath,
                           const QString& customWordsFile)
    : core_(std::make_shared<Core>()), customWordsFile_(customWordsFile) {
    // Hunspell is built only when both files exist; otherwise handle stays null.
    if (!affPath.isEmpty() && !dicPath.isEmpty() && QFileInfo::exists(affPath) &&
        QFileInfo::exists(dicPath))
        core_->handle = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                                   QFile::encodeName(dicPath).constData());
    // Without a dictionary the word list has nothing to be added to, so the file is not read.
    if (!core_->handle || customWordsFile_.isEmpty())
        return;
    // Through the regular-file reader: a pipe or device planted under the name is refused,
    // never waited on.
    std::string bytes;
    // Any non-zero result, such as a missing or oversized file, leaves the checker with the
    // dictionary alone.
    if (fileio::ReadRegularFile(QFile::encodeName(customWordsFile_).toStdString(),
                                kMaxCustomWordsBytes, bytes) != 0)
        return;
    const QStringList lines = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                  .split(QLatin1Char('\n'));
    // Each line is trimmed, so trailing carriage returns and blank lines add nothing. No lock is
    // taken here because the checker is not yet shared with anyone.
    for (const QString& line : lines) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            core_->handle->add(Encode(word));
    }
}

SpellChecker::~SpellChecker() = default;

// The folders are tried in order and the first holding both en_GB files wins; affPath is left
// untouched when none does.
QString SpellChecker::FindDictionary(QString* affPath) {
    const QStringList folders = {QStringLiteral("/usr/share/hunspell"),
                                 QStringLiteral("/usr/share/myspell"),
                                 QStringLiteral("/usr/share/myspell/dicts")};
    for (const QString& folder : folders) {
        const QString dic = folder + QStringLiteral("/en_GB.dic");
        const QString aff = folder + QStringLiteral("/en_GB.aff");
        if (QFileInfo::exists(dic) && QFileInfo::exists(aff)) {
            if (affPath)
                *affPath = aff;
            return dic;
        }
    }
    return {};
}

std::shared_ptr<SpellChecker> SpellChecker::Shared() {
    SharedState& state = State();
    std::lock_guard lock(state.mutex);
    // Built under the state mutex so that concurrent first calls get one checker. Empty paths from
    // FindDictionary give a checker without a dictionary, and an empty folder gives one without a
    // word file.
    if (!state.checker) {
        QString aff;
        const QString dic = FindDictionary(&aff);
        const QString custom =
            state.folder.isEmpty() ? QString() : QDir(state.folder).filePath(kCustomWordsFileName);
        state.checker = std::make_shared<SpellChecker>(aff, dic, custom);
    }
    return state.checker;
}

void SpellChecker::SetCustomWordsFolder(const QString& folder) {
    SharedState& state = State();
    std::lock_guard lock(state.mutex);
    state.folder = folder;
    // Boxes already open keep the checker they hold; new ones load the new folder's words.
    state.checker.reset();
}

QString SpellChecker::CustomWordsFolder() {
    SharedState& state = State();
    std::lock_guard lock(state.mutex);
    return state.folder;
}

bool SpellChecker::HasDictionary() const { return core_->handle != nullptr; }

std::optional<bool> SpellChecker::Known(const QString& word) const { return core_->Known(word); }

bool SpellChecker::Check(const QString& word) { return core_->Check(word); }

std::function<bool(const QString&)> SpellChecker::BackgroundCheck() const {
    // Captures Core by shared pointer, so the lambda keeps working after the checker itself is
    // gone.
    return [core = core_](const QString& word) { return core->Check(word); };
}

QStringList SpellChecker::Suggestions(const QString& word) {
    QStringList result;
    if (!core_->handle)
        return result;
    std::vector<std::string> found;
    {
        std::lock_guard lock(core_->handleMutex);
        // Only the Hunspell call is locked; converting the results to QString happens after the
        // lock is released.
        found = core_->handle->suggest(Encode(word));
    }
    for (const std::string& s : found)
        result << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return result;
}

bool SpellChecker::AddWord(const QString& word, int* error) {
    const QString clean = word.trimmed();
    if (clean.isEmpty()) {
        if (error)
            *error = EINVAL;
        return false;
    }
    // The word is accepted in memory before the file is touched, so a failed write still leaves it
    // correct for this run. For example, "  colour " becomes "colour", and "colour" with a line
    // break is appended to the file.
    core_->Add(clean);
    int failure = ENOENT;
    // Appended on a line of its own (a last word without its line break would run into this
    // one); a link, pipe or device under the name is refused without blocking.
    if (!customWordsFile_.isEmpty())
        failure = fileio::AppendToFile(QFile::encodeName(customWordsFile_).toStdString(),
                                       (clean + QLatin1Char('\n')).toUtf8().toStdString(), true);
    if (error)
        *error = failure;
    // Emitted whether or not the file write succeeded, since the word is accepted either way.
    emit WordAdded(clean);
    return failure == 0;
}

} // namespace qx3
