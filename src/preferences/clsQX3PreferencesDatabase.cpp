#include "clsQX3PreferencesDatabase.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "RecordProperties.h"
#include "RecordTemplate.h"
#include "Services.h"
#include "TextDocument.h"
#include "clsQX3Record.h"

namespace qx3 {
namespace {

const RecordTemplate& DatabaseTemplate() {
    return RecordTemplate::Item("xmlQX3PreferencesDatabase", "preferencesdatabase");
}

bool PathIsPresent(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

// The root element and the seven settings, through the record pattern: a setting missing from
// the file is appended with its template value when the root is wrapped.
class clsQX3PreferencesDatabase::Root : public clsQX3Record {
public:
    Root() : clsQX3Record(DatabaseTemplate()) {}

    QX3_TEXT_PROPERTY(DefaultVATRate, "defaultvatrate")
    QX3_FLAG_PROPERTY(AutoBackup, "autobackup")
    QX3_TEXT_PROPERTY(AutoBackupPath, "autobackuppath")
    QX3_FLAG_PROPERTY(AutoDeleteBackups, "autodeletebackups")
    QX3_FLAG_PROPERTY(AutoRefreshPreview, "autorefreshpreview")
    QX3_FLAG_PROPERTY(PlaySound, "playsound")
    QX3_FLAG_PROPERTY(Log, "log")
};

std::string PreferencesFilePath(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/')
        return folder + kPreferencesFileName;
    return folder + "/" + kPreferencesFileName;
}

clsQX3PreferencesDatabase::clsQX3PreferencesDatabase(DatabaseFolderResolver resolver)
    : m_resolver(std::move(resolver)), m_root(std::make_unique<Root>()) {
    const std::string folder = m_resolver ? m_resolver(DatabaseFolderUse::Load) : std::string();
    if (folder.empty()) {
        // Nothing to read: the settings still answer, from the template.
        m_root->SetXMLNode(DatabaseTemplate().NewElement());
        LoadElements();
        m_outcome = PreferencesLoad::NoFolder;
        return;
    }
    LoadXML(PreferencesFilePath(folder));
}

clsQX3PreferencesDatabase::~clsQX3PreferencesDatabase() = default;

PreferencesLoad clsQX3PreferencesDatabase::LoadXML(const std::string& sPath) {
    m_loadedPath = sPath;
    const bool present = PathIsPresent(sPath);
    XmlElement root;
    fileio::FileId read;
    try {
        root = XMLLoadElement(ReadTextDocument(sPath, true, &read), "preferencesdatabase");
    } catch (const std::bad_alloc&) {
        // As any file that could not be read: kept aside at the first save, never overwritten.
    }
    m_file = {};
    if (root) {
        m_outcome = PreferencesLoad::Loaded;
        m_file = read;
    } else {
        // Without a root no setting could be read or kept: start from the template, which is
        // also what a new database folder starts from. A file that is there stays untouched
        // until the user saves, and is then kept aside rather than overwritten.
        root = DatabaseTemplate().NewElement();
        m_outcome = present ? PreferencesLoad::Damaged : PreferencesLoad::Missing;
    }
    m_keepAside = m_outcome == PreferencesLoad::Damaged;
    m_root->SetXMLNode(std::move(root));
    LoadElements();
    return m_outcome;
}

bool clsQX3PreferencesDatabase::SaveXML() {
    const std::string folder = m_resolver ? m_resolver(DatabaseFolderUse::Save) : std::string();
    if (folder.empty())
        return false;
    const std::string path = PreferencesFilePath(folder);
    if (m_keepAside && path == m_loadedPath && !KeepDamagedFileAside(path))
        return false;
    // Saved as a claim is: through a link of the user's own (or into a file another link's
    // owner may write too), so a file the user keeps elsewhere goes on receiving the changes,
    // and the file read or last saved keeps all its names one file.
    try {
        return WriteTextDocument(XMLOutput(), path, true, fileio::Links::Follow, {}, &m_file);
    } catch (const std::bad_alloc&) {
        Services().SystemErrorMessage(WriteFailureMessage(path, ENOMEM), "File Not Saved");
        return false;
    }
}

std::string clsQX3PreferencesDatabase::DamagedFileKeptAs() const {
    if (!m_keepAside)
        return {};
    const std::string base = m_loadedPath + ".damaged";
    std::string candidate = base;
    for (int n = 2; PathIsPresent(candidate) && n < 10000; ++n)
        candidate = base + std::to_string(n);
    return candidate;
}

bool clsQX3PreferencesDatabase::KeepDamagedFileAside(const std::string& path) {
    if (PathIsPresent(path)) {
        const std::string aside = DamagedFileKeptAs();
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            Services().SystemErrorMessage("There was a problem writing to the following path:\n\n" +
                                              aside + "\n\nThe error reported is:\n\n" +
                                              std::to_string(ec.value()) + " - " + ec.message(),
                                          "File Not Saved");
            return false;
        }
    }
    // Whatever was there is safe; from now on the file is an ordinary preferences file.
    m_keepAside = false;
    return true;
}

std::string clsQX3PreferencesDatabase::XMLOutput() const {
    return m_root->XMLOutput();
}

void clsQX3PreferencesDatabase::LoadElements() {
    RenderReplacements();
    RenderRateSets();
}

void clsQX3PreferencesDatabase::RenderReplacements() {
    m_replacements.Render(m_root->XMLNode());
}

void clsQX3PreferencesDatabase::RenderRateSets() {
    m_rateSets.Render(m_root->XMLNode());
}

std::shared_ptr<clsQX3Replacement> clsQX3PreferencesDatabase::AddReplacement() {
    return m_replacements.Add(m_root->XMLNode());
}

bool clsQX3PreferencesDatabase::DeleteReplacement(std::int32_t lIndex) {
    return m_replacements.Delete(lIndex);
}

std::shared_ptr<clsQX3RateSet> clsQX3PreferencesDatabase::AddRateSet() {
    return m_rateSets.Add(m_root->XMLNode());
}

bool clsQX3PreferencesDatabase::DeleteRateSet(std::int32_t lIndex) {
    return m_rateSets.Delete(lIndex);
}

std::string clsQX3PreferencesDatabase::DefaultVATRate() const {
    return m_root->DefaultVATRate();
}
void clsQX3PreferencesDatabase::SetDefaultVATRate(std::string_view sVal) {
    m_root->SetDefaultVATRate(sVal);
}
bool clsQX3PreferencesDatabase::AutoBackup() const {
    return m_root->AutoBackup();
}
void clsQX3PreferencesDatabase::SetAutoBackup(bool bVal) {
    m_root->SetAutoBackup(bVal);
}
std::string clsQX3PreferencesDatabase::AutoBackupPath() const {
    return m_root->AutoBackupPath();
}
void clsQX3PreferencesDatabase::SetAutoBackupPath(std::string_view sVal) {
    m_root->SetAutoBackupPath(sVal);
}
bool clsQX3PreferencesDatabase::AutoDeleteBackups() const {
    return m_root->AutoDeleteBackups();
}
void clsQX3PreferencesDatabase::SetAutoDeleteBackups(bool bVal) {
    m_root->SetAutoDeleteBackups(bVal);
}
bool clsQX3PreferencesDatabase::AutoRefreshPreview() const {
    return m_root->AutoRefreshPreview();
}
void clsQX3PreferencesDatabase::SetAutoRefreshPreview(bool bVal) {
    m_root->SetAutoRefreshPreview(bVal);
}
bool clsQX3PreferencesDatabase::PlaySound() const {
    return m_root->PlaySound();
}
void clsQX3PreferencesDatabase::SetPlaySound(bool bVal) {
    m_root->SetPlaySound(bVal);
}
bool clsQX3PreferencesDatabase::Log() const {
    return m_root->Log();
}
void clsQX3PreferencesDatabase::SetLog(bool bVal) {
    m_root->SetLog(bVal);
}

} // namespace qx3
