#pragma once
// The user's preferences: seven general settings, the text replacements and the rate sets, held
// as one XML document for the whole run. Every read answers from the document at that moment,
// every change lands in it at once, and the file is written only by SaveXML.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "DatabaseFolderUse.h"
#include "ItemCollection.h"
#include "ItemListBase.h"
#include "XmlDom.h"
#include "clsQX3RateSet.h"
#include "clsQX3Replacement.h"

namespace qx3 {

inline constexpr const char* kPreferencesFileName = "Preferences Database.tvp";

// Resolves the database folder afresh at each call; "" when there is none, in which case the
// resolver has already told the user.
using DatabaseFolderResolver = std::function<std::string(DatabaseFolderUse)>;

// What the construction found.
enum class PreferencesLoad {
    Loaded,   // the file, completed from the template
    Missing,  // no file yet: the template's values, and no file is made until a save
    Damaged,  // a file that could not be read or holds no preferences: the template's values;
              // the file is kept aside under DamagedFileKeptAs() at the next save
    NoFolder, // no database folder: the template's values
};

class clsQX3PreferencesDatabase {
public:
    // Reads the file in the folder that the resolver gives.
    explicit clsQX3PreferencesDatabase(DatabaseFolderResolver resolver);
    ~clsQX3PreferencesDatabase();
    clsQX3PreferencesDatabase(const clsQX3PreferencesDatabase&) = delete;
    clsQX3PreferencesDatabase& operator=(const clsQX3PreferencesDatabase&) = delete;

    const XmlElement& XMLReplacementsNode() const { return m_replacements.Node(); }
    const XmlElement& XMLRateSetsNode() const { return m_rateSets.Node(); }
    std::string XMLOutput() const;

    // Reads and parses the file, completes it from the template and renders both lists. A file
    // that is missing, unreadable or not a preferences file leaves the template's values.
    PreferencesLoad LoadXML(const std::string& sPath);
    // Writes the document to the file in the database folder as resolved now. False when there
    // is no folder (nothing is written, the settings stay in memory) or the write failed (the
    // writer has told the user).
    bool SaveXML();

    void LoadElements();
    void RenderReplacements();
    void RenderRateSets();

    std::shared_ptr<const ItemCollection<clsQX3Replacement>> ReplacementsCollection() const {
        return m_replacements.Collection();
    }
    std::shared_ptr<clsQX3Replacement> AddReplacement();
    // False when the position is outside 1 to the count.
    bool DeleteReplacement(std::int32_t lIndex);
    // The item at a 1-based position; nothing outside 1 to the count.
    std::shared_ptr<clsQX3Replacement> Replacement(std::int32_t lIndex) const {
        return m_replacements.Item(lIndex);
    }

    std::shared_ptr<const ItemCollection<clsQX3RateSet>> RateSetsCollection() const {
        return m_rateSets.Collection();
    }
    std::shared_ptr<clsQX3RateSet> AddRateSet();
    bool DeleteRateSet(std::int32_t lIndex);
    std::shared_ptr<clsQX3RateSet> RateSet(std::int32_t lIndex) const {
        return m_rateSets.Item(lIndex);
    }

    std::string DefaultVATRate() const;
    void SetDefaultVATRate(std::string_view sVal);
    bool AutoBackup() const;
    void SetAutoBackup(bool bVal);
    std::string AutoBackupPath() const;
    void SetAutoBackupPath(std::string_view sVal);
    bool AutoDeleteBackups() const;
    void SetAutoDeleteBackups(bool bVal);
    bool AutoRefreshPreview() const;
    void SetAutoRefreshPreview(bool bVal);
    bool PlaySound() const;
    void SetPlaySound(bool bVal);
    bool Log() const;
    void SetLog(bool bVal);

    PreferencesLoad LoadOutcome() const { return m_outcome; }
    // The file the construction read ("" without a folder).
    const std::string& LoadedPath() const { return m_loadedPath; }
    // Where a damaged file will be kept when the preferences are next saved ("" when the file
    // was not damaged).
    std::string DamagedFileKeptAs() const;

private:
    class Root;

    // Moves a damaged file out of the way of the first save over it. False when it could not.
    bool KeepDamagedFileAside(const std::string& path);

    DatabaseFolderResolver m_resolver;
    std::unique_ptr<Root> m_root;
    ItemListBase<clsQX3Replacement> m_replacements{"replacements"};
    ItemListBase<clsQX3RateSet> m_rateSets{"ratesets"};
    PreferencesLoad m_outcome = PreferencesLoad::NoFolder;
    std::string m_loadedPath;
    bool m_keepAside = false;
    // The file the preferences were read from or last saved to: a save keeps its names one file.
    fileio::FileId m_file{};
};

// The file of the preferences in a database folder.
std::string PreferencesFilePath(const std::string& folder);

} // namespace qx3
