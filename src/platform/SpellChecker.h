#pragma once
// British English spell checking over Hunspell, with the user's own words kept as a plain text
// file (one word a line) in a folder the shell names: the database folder.
//
// Checking is safe from any thread (the text boxes check in the background); each answer is
// kept, so a word is looked up in the dictionary once per run.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace qx3 {

class SpellChecker : public QObject {
    Q_OBJECT
public:
    // The name of the user's word list inside the custom words folder.
    static const QString kCustomWordsFileName;

    // Loads the dictionary from affPath/dicPath (none when either is missing: every word is
    // then taken as correct) and the user's words from customWordsFile ("" for none).
    SpellChecker(const QString& affPath, const QString& dicPath, const QString& customWordsFile);
    ~SpellChecker() override;

    // The installed British English dictionary ("" when none is installed).
    static QString FindDictionary(QString* affPath);

    // The program-wide checker, loaded on first use from the installed dictionary and the custom
    // words folder. Changing the folder loads the words afresh at the next Shared().
    static std::shared_ptr<SpellChecker> Shared();
    static void SetCustomWordsFolder(const QString& folder);
    static QString CustomWordsFolder();

    bool HasDictionary() const;

    // The kept answer for a word, if it has been checked already. Cheap: for the drawing pass.
    std::optional<bool> Known(const QString& word) const;
    // Checks a word against the dictionary and the user's words, keeping the answer.
    bool Check(const QString& word);
    QStringList Suggestions(const QString& word);
    // A check for a worker thread. It keeps the dictionary alive by itself, so the checker (a
    // QObject, which must die on its own thread) is never released by the worker.
    std::function<bool(const QString&)> BackgroundCheck() const;
    // Adds the word to the user's list (and its file, when there is one). False when the file
    // could not be written (`error`, when given, then holds the errno value; ENOENT when no file
    // is named); the word is still accepted for this run.
    bool AddWord(const QString& word, int* error = nullptr);
    // The file the user's words are kept in ("" for none).
    const QString& CustomWordsFile() const { return customWordsFile_; }

signals:
    void WordAdded(const QString& word);

private:
    struct Core;
    std::shared_ptr<Core> core_;
    QString customWordsFile_;
};

} // namespace qx3
