/*
 * Holds the program's single preferences database in a function-local owner and hands out a plain
 * pointer to it. CreatePreferencesDatabase builds the database with a folder resolver and warns
 * the user when the load came back Damaged. It then installs the database through SetPreferences,
 * which also points the sound preference and the text-replacement provider at lookups made on each
 * call. SavePreferences and PreferencesReplacements both accept a missing database, giving false
 * and an empty list.
 */
#include "Preferences.h"

#include <QFile>

#include "DatabasePath.h"
#include "MessageBox.h"
#include "ProgramFolders.h"
#include "Sound.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3 {
namespace {

// A function-local static, so the owner exists on first use whatever the static initialisation
// order; every access goes through here.
std::unique_ptr<clsQX3PreferencesDatabase>& Current() {
    static std::unique_ptr<clsQX3PreferencesDatabase> preferences;
    return preferences;
}

// Handed to the database as its folder resolver; the folder text is converted to the file system's
// 8-bit encoding by QFile::encodeName.
std::string ResolveDatabaseFolder(DatabaseFolderUse use) {
    return QFile::encodeName(GetDatabasePath(use)).toStdString();
}

// Names both the file that could not be read and the name the old file will be kept under at the
// next save.
void TellAboutDamagedFile(const clsQX3PreferencesDatabase& preferences) {
    CustomMessage(QStringLiteral("The preferences file could not be read:\n\n") +
                      QFile::decodeName(preferences.LoadedPath().c_str()) +
                      QStringLiteral("\n\nThe standard preferences are in use. When the "
                                     "preferences are next saved, the old file is kept beside "
                                     "the new one as:\n\n") +
                      QFile::decodeName(preferences.DamagedFileKeptAs().c_str()),
                  QStringLiteral("Preferences"), mbOK, miError);
}

// A stored text ends its lines with CR LF; the text boxes hold one line feed per break, and a
// CR they were handed would count as a character they do not hold.
QString ShownLineBreaks(QString text) {
    // CR LF is replaced first so that it becomes one line feed, not two; any lone CR left after
    // that also becomes a line feed, e.g. "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void WireReaders() {
    // The lambda looks the preferences up at each call instead of capturing them, so it follows
    // SetPreferences; with no preferences it answers false.
    SetSoundPreference([] {
        const clsQX3PreferencesDatabase* preferences = Preferences();
        return preferences != nullptr && preferences->PlaySound();
    });
    SetReplacementsProvider(&PreferencesReplacements);
}

} // namespace

clsQX3PreferencesDatabase* Preferences() {
    return Current().get();
}

clsQX3PreferencesDatabase& CreatePreferencesDatabase() {
    // The load outcome is checked before the object becomes current, so while the message shows,
    // Preferences() still gives the previous value (nullptr at start-up).
    auto preferences = std::make_unique<clsQX3PreferencesDatabase>(&ResolveDatabaseFolder);
    if (preferences->LoadOutcome() == PreferencesLoad::Damaged)
        TellAboutDamagedFile(*preferences);
    SetPreferences(std::move(preferences));
    return *Current();
}

void SetPreferences(std::unique_ptr<clsQX3PreferencesDatabase> preferences) {
    Current() = std::move(preferences);
    // The readers are rewired on every replacement, nullptr included; after a removal they see no
    // preferences.
    WireReaders();
}

bool SavePreferences() {
    return Current() && Current()->SaveXML();
}

std::vector<TextReplacement> PreferencesReplacements() {
    std::vector<TextReplacement> list;
    // Only output texts have their line breaks converted; input texts are passed on as stored.
    if (const clsQX3PreferencesDatabase* preferences = Preferences())
        for (const auto& item : *preferences->ReplacementsCollection())
            list.push_back({QString::fromStdString(item->InputText()),
                            ShownLineBreaks(QString::fromStdString(item->OutputText()))});
    return list;
}

void PrepareProgramFolders() {
    EnsureUserOnlyFolder(DatabasesFolder());
    EnsureUserOnlyFolder(LogsFolder());
}

} // namespace qx3
