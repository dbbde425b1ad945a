#include "SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

namespace qx3 {

const QString SpellChecker::kCustomWordsFileName = QStringLiteral("CHCUSTOM.CUD");

namespace {

struct SharedState {
    std::mutex mutex;
    std::shared_ptr<SpellChecker> checker;
    QString folder;
};

SharedState& State() {
    static SharedState state;
    return state;
}

} // namespace

SpellChecker::SpellChecker(const QString& affPath, const QString& dicPath,
                           const QString& customWordsFile)
    : customWordsFile_(customWordsFile) {
    if (!affPath.isEmpty() && !dicPath.isEmpty() && QFileInfo::exists(affPath) &&
        QFileInfo::exists(dicPath))
        handle_ = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                             QFile::encodeName(dicPath).constData());
    if (!handle_ || customWordsFile_.isEmpty())
        return;
    QFile file(customWordsFile_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString word = in.readLine().trimmed();
        if (!word.isEmpty())
            handle_->add(Encode(word));
    }
}

SpellChecker::~SpellChecker() = default;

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

std::string SpellChecker::Encode(const QString& word) const {
    // The British dictionary is UTF-8; the typographic apostrophe is mapped by the dictionary.
    return word.toUtf8().toStdString();
}

std::optional<bool> SpellChecker::Known(const QString& word) const {
    std::lock_guard lock(knownMutex_);
    const auto it = known_.constFind(word);
    if (it == known_.constEnd())
        return std::nullopt;
    return *it;
}

bool SpellChecker::Check(const QString& word) {
    if (const auto known = Known(word))
        return *known;
    bool correct = true;
    if (handle_) {
        std::lock_guard lock(handleMutex_);
        correct = handle_->spell(Encode(word));
    }
    std::lock_guard lock(knownMutex_);
    known_.insert(word, correct);
    return correct;
}

QStringList SpellChecker::Suggestions(const QString& word) {
    QStringList result;
    if (!handle_)
        return result;
    std::vector<std::string> found;
    {
        std::lock_guard lock(handleMutex_);
        found = handle_->suggest(Encode(word));
    }
    for (const std::string& s : found)
        result << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return result;
}

bool SpellChecker::AddWord(const QString& word) {
    const QString clean = word.trimmed();
    if (clean.isEmpty())
        return false;
    if (handle_) {
        std::lock_guard lock(handleMutex_);
        handle_->add(Encode(clean));
    }
    {
        std::lock_guard lock(knownMutex_);
        known_.insert(clean, true);
    }
    bool saved = false;
    if (!customWordsFile_.isEmpty()) {
        QFile file(customWordsFile_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            const QByteArray line = clean.toUtf8() + '\n';
            saved = file.write(line) == line.size();
            saved = file.flush() && saved;
        }
    }
    emit WordAdded(clean);
    return saved;
}

} // namespace qx3
