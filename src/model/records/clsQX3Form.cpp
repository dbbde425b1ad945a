/*
 * Holds a whole claim read from a tvqform XML document. Its item lists are rendered from the claim
 * element, and its section records are attached to named child elements; all of them share one
 * ClaimLink, which the destructor clears. Derived collections are rebuilt lazily, whenever the
 * Changes() count differs from the count stamped at their last build. These cover FAS bolt-ons and
 * travel, the bill with its additional information, counsel and non-counsel disbursements, and
 * group members. Unique ids are "ID" plus a decimal digit string kept as text, raised above both
 * the stored counter and every existing referenced id.
 */
#include "clsQX3Form.h"

#include <cerrno>
#include <new>

#include "Codec.h"
#include "RecordTemplate.h"
#include "Services.h"
#include "TextDocument.h"

namespace qx3 {
namespace {

// Unique id numbers are compared and raised as decimal digit strings, so no counter or id in a
// file, however large, can overflow.
std::string WithoutLeadingZeros(std::string_view digits) {
    // Finds the first non-zero digit; a string of zeros has none and becomes "0", so "0042" gives
    // "42" and "000" gives "0".
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

bool IsDigits(std::string_view s) {
    // Needs at least one character, and only ASCII digits; a sign, a space or a point fails.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool NumberLess(const std::string& a, const std::string& b) {
    // Expects both sides without leading zeros. Then the longer string is the larger number, and
    // equal lengths compare digit by digit, so "9" counts as less than "10" although it sorts
    // after it as text.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string PlusOne(std::string digits) {
    // Adds one from the rightmost digit: each trailing 9 becomes 0 and the first other digit goes
    // up, so "199" becomes "200".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    // Every digit was 9 and is now 0, so the carry out of the top adds a digit: "999" becomes
    // "1000".
    return "1" + digits;
}

// The number of an id "ID<digits>", or nothing for any other text.
std::optional<std::string> IdNumber(std::string_view id) {
    // Needs "ID" in capitals followed by at least one digit, so "ID", "id7" and "ID7a" are not
    // ids.
    if (id.size() < 3 || id.substr(0, 2) != "ID" || !IsDigits(id.substr(2)))
        return std::nullopt;
    // "ID007" yields "7", the form NumberLess expects.
    return WithoutLeadingZeros(id.substr(2));
}

template <class T> void RaiseToHighestId(const ItemList<T>& list, std::string& highest) {
    // Only ever raises highest; an item whose UniqueID is not "ID" plus digits is skipped.
    for (const auto& item : *list.Collection())
        if (const auto n = IdNumber(item->UniqueID()); n && NumberLess(highest, *n))
            highest = *n;
}

// Replaces a derived collection with the items of the list, in stored order, that pass.
template <class T, class Keep>
std::shared_ptr<ItemCollection<T>> Gather(const std::vector<std::shared_ptr<T>>& ordered,
                                          Keep keep) {
    // A new collection is made every time, so a pointer handed out from an earlier build keeps the
    // items it had then.
    auto collection = std::make_shared<ItemCollection<T>>();
    for (const auto& item : ordered)
        if (keep(*item))
            collection->Append(item);
    return collection;
}

} // namespace

// Every derived collection starts empty rather than null, so a getter can be called before any
// build.
clsQX3Form::clsQX3Form()
    : clsQX3Record(RecordTemplate::Claim()), m_fasBoltOns(std::make_shared<ItemCollection<clsQX3FASItem>>()),
      m_fasTravel(std::make_shared<ItemCollection<clsQX3FASItem>>()),
      m_forExport(std::make_shared<ItemCollection<clsQX3ScheduleOfTimeItem>>()),
      m_additionalInformation(std::make_shared<ItemCollection<clsQX3ScheduleOfTimeItem>>()),
      m_counselDisbursements(std::make_shared<ItemCollection<clsQX3Disbursement>>()),
      m_nonCounselDisbursements(std::make_shared<ItemCollection<clsQX3Disbursement>>()) {
    // The claim's own settings count as changes too: the form type decides the bill.
    SetClaimLink(std::make_shared<ClaimLink>(ClaimLink{this}));
    // A new claim starts from the template's blank element. LoadElements then renders its lists
    // and attaches its sections, after the link is set, so each one receives that link.
    m_element = RecordTemplate::Claim().NewElement();
    LoadElements();
}

clsQX3Form::~clsQX3Form() {
    // Items and sections share this link; clearing its claim pointer leaves any that outlive the
    // claim with no claim to reach.
    m_link->claim = nullptr;
}

bool clsQX3Form::LoadXML(const std::string& sPath, bool* outOfMemory) {
    bool unused = false;
    // The flag is optional: with no caller variable it goes to a local and is dropped. It is
    // cleared first, so a true from an earlier call never survives.
    bool& lacked = outOfMemory != nullptr ? *outOfMemory : unused;
    lacked = false;
    try {
        fileio::FileId read;
        int error = 0;
        std::string text = ReadTextDocument(sPath, true, &read, &error);
        // Only a reader that ran out of memory is handled here; no message is shown, and the
        // caller learns of it through the flag.
        if (error == ENOMEM) {
            lacked = true; // the reader has said so
            return false;
        }
        // Expects a root named tvqform; an empty result is treated as a file that cannot be
        // opened.
        XmlElement root = XMLLoadElement(text, "tvqform");
        text = std::string(); // its memory too, before the claim is loaded
        if (!root) {
            // The shell makes the new claim that replaces this one; this claim stays as it was.
            Services().CustomMessage("There was a problem opening the selected file. Please "
                                     "ensure that the file is a valid QX3 file and try again",
                                     "Error", mbOK, miError);
            return false;
        }
        // The node is replaced only after parsing has succeeded, and lists and sections are then
        // loaded from it. The file identity is recorded last, so a failed load leaves the previous
        // identity in place.
        SetXMLNode(std::move(root));
        LoadElements();
        m_file = read;
        return true;
    } catch (const std::bad_alloc&) {
        lacked = true;
        Services().SystemErrorMessage(ReadFailureMessage(sPath, ENOMEM) +
                                          "\n\nThere was not enough memory to open it.",
                                      "File Not Read");
        return false;
    }
}

bool clsQX3Form::SaveXML(const std::string& sPath, fileio::Links links,
                         const std::string& permissionsOf, SaveFor saveFor) const {
    try {
        // Only the claim's own file is the file it was opened from or saved to.
        fileio::FileId* own = links == fileio::Links::Follow ? &m_file : nullptr;
        // The whole claim is serialised before writing. A save that does not follow links passes
        // no file identity, so m_file stays as it was.
        return WriteTextDocument(XMLOutput(), sPath, true, links, permissionsOf, own, saveFor);
    } catch (const std::bad_alloc&) {
        // A shortage while building the text or writing it is shown as a save failure; unlike
        // LoadXML, there is no flag for the caller.
        Services().SystemErrorMessage(WriteFailureMessage(sPath, ENOMEM), "File Not Saved");
        return false;
    }
}

template <class R> void clsQX3Form::AttachSection(std::shared_ptr<R>& record, const char* element) {
    // The section record is made and linked only on the first load. Later loads give the same
    // object a new node, so pointers that callers hold stay valid.
    if (!record) {
        record = std::make_shared<R>();
        record->SetClaimLink(m_link);
    }
    // Points the section at the named child of the claim element, carrying the document handle
    // with it.
    record->SetXMLNode(XmlElement{m_element.doc, m_element.node.child(element)});
}

template <class T> ItemPtr<T> clsQX3Form::AddReferenced(ItemList<T>& list) {
    auto item = list.Add(m_element, m_link);
    // Only the four referenced lists come through here. FAS items, schedule items, expert
    // invoices, joint instructions and disbursements are added without a UniqueID.
    item->SetUniqueID(GenerateUniqueID());
    return item;
}

void clsQX3Form::LoadElements() {
    // Progress is shown for the whole load and cleared once every list and section is in place.
    Services().SetProgress(1, 1, "Loading , please wait...");
    // Each list is rendered from m_element with the shared link before any section is attached.
    RenderFeeEarnerGroups();
    RenderFeeEarners();
    RenderCounsel();
    RenderEnhancements();
    RenderExpertInvoices();
    RenderJointInstructions();
    RenderDisbursements();
    RenderFASItems();
    RenderScheduleOfTimeItems();
    AttachSection(m_clientDetails, "clientdetails");
    AttachSection(m_solicitorDetails, "solicitordetails");
    AttachSection(m_previousAdvice, "previousadvice");
    AttachSection(m_caseInformation, "caseinformation");
    AttachSection(m_outcomeOfCase, "outcomeofcase");
    AttachSection(m_lateSubmission, "latesubmission");
    AttachSection(m_natureOfProceedings, "natureofproceedings");
    AttachSection(m_actualCostsIncurred, "actualcostsincurred");
    AttachSection(m_detailsOfWork, "detailsofwork");
    AttachSection(m_counselOutstandingClaims, "counseloutstandingclaims");
    AttachSection(m_communications, "communications");
    AttachSection(m_detailsOfMonies, "detailsofmonies");
    AttachSection(m_detailsOfCostsAwarded, "detailsofcostsawarded");
    AttachSection(m_debtorsDetails, "debtorsdetails");
    Services().ClearProgress();
}

// Fee earner groups.

void clsQX3Form::RenderFeeEarnerGroups() {
    m_feeEarnerGroups.Render(m_element, m_link);
}
CollectionPtr<clsQX3FeeEarnerGroup> clsQX3Form::FeeEarnerGroupsCollection() const {
    return m_feeEarnerGroups.Collection();
}
ItemPtr<clsQX3FeeEarnerGroup> clsQX3Form::AddFeeEarnerGroup() {
    return AddReferenced(m_feeEarnerGroups);
}
void clsQX3Form::DeleteFeeEarnerGroup(std::int32_t lIndex) {
    m_feeEarnerGroups.Delete(lIndex);
}
ItemPtr<clsQX3FeeEarnerGroup> clsQX3Form::FeeEarnerGroup(std::int32_t lIndex) const {
    return m_feeEarnerGroups.Item(lIndex);
}
ItemPtr<clsQX3FeeEarnerGroup> clsQX3Form::FeeEarnerGroupByOrderID(std::int32_t lOrderID) const {
    return m_feeEarnerGroups.ByOrderID(lOrderID);
}
ItemPtr<clsQX3FeeEarnerGroup>
clsQX3Form::FeeEarnerGroupByUniqueID(std::string_view sUniqueID) const {
    return m_feeEarnerGroups.ByUniqueID(sUniqueID);
}

// Fee earners.

void clsQX3Form::RenderFeeEarners() {
    m_feeEarners.Render(m_element, m_link);
}
CollectionPtr<clsQX3FeeEarner> clsQX3Form::FeeEarnersCollection() const {
    return m_feeEarners.Collection();
}
ItemPtr<clsQX3FeeEarner> clsQX3Form::AddFeeEarner() {
    return AddReferenced(m_feeEarners);
}
void clsQX3Form::DeleteFeeEarner(std::int32_t lIndex) {
    m_feeEarners.Delete(lIndex);
}
ItemPtr<clsQX3FeeEarner> clsQX3Form::FeeEarner(std::int32_t lIndex) const {
    return m_feeEarners.Item(lIndex);
}
ItemPtr<clsQX3FeeEarner> clsQX3Form::FeeEarnerByOrderID(std::int32_t lOrderID) const {
    return m_feeEarners.ByOrderID(lOrderID);
}
ItemPtr<clsQX3FeeEarner> clsQX3Form::FeeEarnerByUniqueID(std::string_view sUniqueID) const {
    return m_feeEarners.ByUniqueID(sUniqueID);
}

// Counsel.

void clsQX3Form::RenderCounsel() {
    m_counsel.Render(m_element, m_link);
}
CollectionPtr<clsQX3Counsel> clsQX3Form::CounselCollection() const {
    return m_counsel.Collection();
}
ItemPtr<clsQX3Counsel> clsQX3Form::AddCounsel() {
    return AddReferenced(m_counsel);
}
void clsQX3Form::DeleteCounsel(std::int32_t lIndex) {
    m_counsel.Delete(lIndex);
}
ItemPtr<clsQX3Counsel> clsQX3Form::Counsel(std::int32_t lIndex) const {
    return m_counsel.Item(lIndex);
}
ItemPtr<clsQX3Counsel> clsQX3Form::CounselByOrderID(std::int32_t lOrderID) const {
    return m_counsel.ByOrderID(lOrderID);
}
ItemPtr<clsQX3Counsel> clsQX3Form::CounselByUniqueID(std::string_view sUniqueID) const {
    return m_counsel.ByUniqueID(sUniqueID);
}

// Enhancements.

void clsQX3Form::RenderEnhancements() {
    m_enhancements.Render(m_element, m_link);
}
CollectionPtr<clsQX3Enhancement> clsQX3Form::EnhancementsCollection() const {
    return m_enhancements.Collection();
}
ItemPtr<clsQX3Enhancement> clsQX3Form::AddEnhancement() {
    return AddReferenced(m_enhancements);
}
void clsQX3Form::DeleteEnhancement(std::int32_t lIndex) {
    m_enhancements.Delete(lIndex);
}
ItemPtr<clsQX3Enhancement> clsQX3Form::Enhancement(std::int32_t lIndex) const {
    return m_enhancements.Item(lIndex);
}
ItemPtr<clsQX3Enhancement> clsQX3Form::EnhancementByOrderID(std::int32_t lOrderID) const {
    return m_enhancements.ByOrderID(lOrderID);
}
ItemPtr<clsQX3Enhancement> clsQX3Form::EnhancementByUniqueID(std::string_view sUniqueID) const {
    return m_enhancements.ByUniqueID(sUniqueID);
}

// Family Advocacy Scheme items.

void clsQX3Form::RenderFASItems() {
    m_fasItems.Render(m_element, m_link);
}
CollectionPtr<clsQX3FASItem> clsQX3Form::FASItemsCollection() const {
    return m_fasItems.Collection();
}
ItemPtr<clsQX3FASItem> clsQX3Form::AddFASItem() {
    return m_fasItems.Add(m_element, m_link);
}
void clsQX3Form::DeleteFASItem(std::int32_t lIndex) {
    m_fasItems.Delete(lIndex);
}
ItemPtr<clsQX3FASItem> clsQX3Form::FASItem(std::int32_t lIndex) const {
    return m_fasItems.Item(lIndex);
}
ItemPtr<clsQX3FASItem> clsQX3Form::FASItemByOrderID(std::int32_t lOrderID) const {
    return m_fasItems.ByOrderID(lOrderID);
}
void clsQX3Form::CreateFASCollections() {
    // Rebuilds the FAS collections now, whatever the change stamp says.
    BuildFASCollections();
}
void clsQX3Form::RefreshFAS() const {
    // Rebuilds only when the claim's change count has moved since the last build, so repeated
    // reads between edits reuse the same collections.
    if (m_fasBuiltAt != Changes())
        BuildFASCollections();
}
CollectionPtr<clsQX3FASItem> clsQX3Form::FASBoltOnPaymentsCollection() const {
    RefreshFAS();
    return m_fasBoltOns;
}
CollectionPtr<clsQX3FASItem> clsQX3Form::FASTravelBoltOnsCollection() const {
    RefreshFAS();
    return m_fasTravel;
}
void clsQX3Form::BuildFASCollections() const {
    const auto ordered = m_fasItems.InStoredOrder();
    m_fasBoltOns =
        Gather(ordered, [](const clsQX3FASItem& i) { return !i.BoltOnDescription().empty(); });
    // A travel item needs a distance or a reason; one item can appear both here and among the
    // bolt-ons.
    m_fasTravel = Gather(ordered, [](const clsQX3FASItem& i) {
        return !i.ExceptionalTravelDistance().empty() || !i.ExceptionalTravelReason().empty();
    });
    // Stamped after building, with the count the collections now reflect.
    m_fasBuiltAt = Changes();
}

// Schedule of time items.

void clsQX3Form::RenderScheduleOfTimeItems() {
    m_scheduleOfTimeItems.Render(m_element, m_link);
}
CollectionPtr<clsQX3ScheduleOfTimeItem> clsQX3Form::ScheduleOfTimeItemsCollection() const {
    return m_scheduleOfTimeItems.Collection();
}
ItemPtr<clsQX3ScheduleOfTimeItem> clsQX3Form::AddScheduleOfTimeItem() {
    return m_scheduleOfTimeItems.Add(m_element, m_link);
}
void clsQX3Form::DeleteScheduleOfTimeItem(std::int32_t lIndex) {
    m_scheduleOfTimeItems.Delete(lIndex);
}
ItemPtr<clsQX3ScheduleOfTimeItem> clsQX3Form::ScheduleOfTimeItem(std::int32_t lIndex) const {
    return m_scheduleOfTimeItems.Item(lIndex);
}
ItemPtr<clsQX3ScheduleOfTimeItem> clsQX3Form::AdditionalInformationItem(std::int32_t lIndex) const {
    // lIndex counts within the additional information collection, not within the whole schedule.
    return AdditionalInformationItemsCollection()->Item(lIndex);
}
CollectionPtr<clsQX3ScheduleOfTimeItem> clsQX3Form::AdditionalInformationItemsCollection() const {
    RefreshBill();
    return m_additionalInformation;
}
CollectionPtr<clsQX3ScheduleOfTimeItem> clsQX3Form::ScheduleOfTimeItemsForExportCollection() const {
    RefreshBill();
    return m_forExport;
}
ItemPtr<clsQX3ScheduleOfTimeItem>
clsQX3Form::ScheduleOfTimeItemByOrderID(std::int32_t lOrderID) const {
    return m_scheduleOfTimeItems.ByOrderID(lOrderID);
}
void clsQX3Form::RenderAdditionalInformationItems() {
    // Both render calls rebuild the same pair, bill and additional information, regardless of the
    // change stamp.
    BuildBill();
}
void clsQX3Form::RenderScheduleOfTimeItemsForExport() {
    BuildBill();
}
void clsQX3Form::RefreshBill() const {
    if (m_billBuiltAt != Changes())
        BuildBill();
}
// The bill and the additional information drawn from it, built together so they always agree.
void clsQX3Form::BuildBill() const {
    // When the claim does not bill every item, only advocacy items reach the bill.
    const bool everything = BillsEveryItem();
    std::int32_t number = 0;
    // Numbers the kept items 1, 2, 3 in stored order as it filters. With advocacy items A and C
    // and a non-advocacy B, A becomes 1 and C becomes 2, while B keeps whatever number it had.
    m_forExport = Gather(m_scheduleOfTimeItems.InStoredOrder(), [&](clsQX3ScheduleOfTimeItem& i) {
        if (!everything && !i.Advocacy())
            return false;
        i.SetSOTItemNumber(++number);
        return true;
    });
    // Additional information is drawn from the billed items only, so an unbilled item with a
    // description never appears there.
    const std::vector<ItemPtr<clsQX3ScheduleOfTimeItem>> billed(m_forExport->begin(),
                                                                m_forExport->end());
    m_additionalInformation =
        Gather(billed, [](const clsQX3ScheduleOfTimeItem& i) { return !i.Description().empty(); });
    // The stamp is taken after numbering, so any change the numbering itself records is already
    // counted and does not force another build.
    m_billBuiltAt = Changes();
}

// Expert invoices.

void clsQX3Form::RenderExpertInvoices() {
    m_expertInvoices.Render(m_element, m_link);
}
CollectionPtr<clsQX3ExpertInvoice> clsQX3Form::ExpertInvoicesCollection() const {
    return m_expertInvoices.Collection();
}
ItemPtr<clsQX3ExpertInvoice> clsQX3Form::AddExpertInvoice() {
    return m_expertInvoices.Add(m_element, m_link);
}
void clsQX3Form::DeleteExpertInvoice(std::int32_t lIndex) {
    m_expertInvoices.Delete(lIndex);
}
ItemPtr<clsQX3ExpertInvoice> clsQX3Form::ExpertInvoice(std::int32_t lIndex) const {
    return m_expertInvoices.Item(lIndex);
}
ItemPtr<clsQX3ExpertInvoice> clsQX3Form::ExpertInvoiceByOrderID(std::int32_t lOrderID) const {
    return m_expertInvoices.ByOrderID(lOrderID);
}

// Joint instructions.

void clsQX3Form::RenderJointInstructions() {
    m_jointInstructions.Render(m_element, m_link);
}
CollectionPtr<clsQX3JointInstruction> clsQX3Form::JointInstructionsCollection() const {
    return m_jointInstructions.Collection();
}
ItemPtr<clsQX3JointInstruction> clsQX3Form::AddJointInstruction() {
    return m_jointInstructions.Add(m_element, m_link);
}
void clsQX3Form::DeleteJointInstruction(std::int32_t lIndex) {
    m_jointInstructions.Delete(lIndex);
}
ItemPtr<clsQX3JointInstruction> clsQX3Form::JointInstruction(std::int32_t lIndex) const {
    return m_jointInstructions.Item(lIndex);
}
ItemPtr<clsQX3JointInstruction> clsQX3Form::JointInstructionByOrderID(std::int32_t lOrderID) const {
    return m_jointInstructions.ByOrderID(lOrderID);
}

// Disbursements.

void clsQX3Form::RenderDisbursements() {
    m_disbursements.Render(m_element, m_link);
}
CollectionPtr<clsQX3Disbursement> clsQX3Form::DisbursementsCollection() const {
    return m_disbursements.Collection();
}
ItemPtr<clsQX3Disbursement> clsQX3Form::AddDisbursement() {
    return m_disbursements.Add(m_element, m_link);
}
void clsQX3Form::DeleteDisbursement(std::int32_t lIndex) {
    m_disbursements.Delete(lIndex);
}
ItemPtr<clsQX3Disbursement> clsQX3Form::Disbursement(std::int32_t lIndex) const {
    return m_disbursements.Item(lIndex);
}
ItemPtr<clsQX3Disbursement> clsQX3Form::CounselDisbursement(std::int32_t lIndex) const {
    // lIndex counts within the counsel disbursements only, just as NonCounselDisbursement counts
    // within its own collection.
    return CounselDisbursementsCollection()->Item(lIndex);
}
ItemPtr<clsQX3Disbursement> clsQX3Form::NonCounselDisbursement(std::int32_t lIndex) const {
    return NonCounselDisbursementsCollection()->Item(lIndex);
}
CollectionPtr<clsQX3Disbursement> clsQX3Form::CounselDisbursementsCollection() const {
    RefreshDisbursements();
    return m_counselDisbursements;
}
CollectionPtr<clsQX3Disbursement> clsQX3Form::NonCounselDisbursementsCollection() const {
    RefreshDisbursements();
    return m_nonCounselDisbursements;
}
ItemPtr<clsQX3Disbursement> clsQX3Form::DisbursementByOrderID(std::int32_t lOrderID) const {
    return m_disbursements.ByOrderID(lOrderID);
}
void clsQX3Form::SeparateCounselAndNonCounselDisbursements() {
    BuildDisbursementCollections();
}
void clsQX3Form::RefreshDisbursements() const {
    if (m_disbursementsBuiltAt != Changes())
        BuildDisbursementCollections();
}
void clsQX3Form::BuildDisbursementCollections() const {
    const auto ordered = m_disbursements.InStoredOrder();
    // The counsel flag splits the list in two: every disbursement lands in exactly one collection,
    // and both keep stored order.
    m_counselDisbursements =
        Gather(ordered, [](const clsQX3Disbursement& i) { return i.Counsel(); });
    m_nonCounselDisbursements =
        Gather(ordered, [](const clsQX3Disbursement& i) { return !i.Counsel(); });
    m_disbursementsBuiltAt = Changes();
}

CollectionPtr<clsQX3FeeEarner> clsQX3Form::FeeEarnersOfGroup(std::string_view sGroupUniqueID) const {
    // The group-to-members map is rebuilt only when the change count has moved; members keep the
    // order of the fee earner collection.
    if (m_groupMembersBuiltAt != Changes()) {
        m_groupMembers.clear();
        for (const auto& feeEarner : *m_feeEarners.Collection()) {
            // Fee earners are keyed by the text of their GroupUniqueID, so even a value that
            // matches no group gets an entry.
            auto& members = m_groupMembers[feeEarner->GroupUniqueID()];
            if (!members)
                members = std::make_shared<ItemCollection<clsQX3FeeEarner>>();
            members->Append(feeEarner);
        }
        m_groupMembersBuiltAt = Changes();
    }
    // One shared empty collection, made once and const, is returned for any id without members, so
    // the result is never null.
    static const CollectionPtr<clsQX3FeeEarner> none =
        std::make_shared<const ItemCollection<clsQX3FeeEarner>>();
    const auto found = m_groupMembers.find(sGroupUniqueID);
    return found == m_groupMembers.end() ? none : found->second;
}

std::string clsQX3Form::OwnWorkVATRate() const {
    // The stored rate stays as it is, for when VAT is ticked again.
    return VAT() ? VATRate() : "0";
}

std::string clsQX3Form::FormFileName() const {
    const std::string p = path();
    // A claim that has never been saved or opened has no path and gets the new-file name.
    if (p.empty())
        return kNewFileName;
    // A backslash is an ordinary character in a Linux file name.
    const auto slash = p.rfind('/');
    // Everything after the last slash is kept, so "/cases/claim.qx3" gives "claim.qx3"; a path
    // without a slash is returned whole.
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string clsQX3Form::GenerateUniqueID() {
    // The counter holds plain digits; anything else reads by the leading-number rule.
    const std::string stored = GetRaw("idcounter");
    const std::int32_t counter = DecodeCount(stored);
    // Starts from the counter, so "007" gives "7". A counter that is not all digits uses its
    // decoded value if that is positive, and "0" otherwise.
    std::string highest = IsDigits(stored) ? WithoutLeadingZeros(stored)
                          : counter > 0    ? std::to_string(counter)
                                           : "0";
    // Raises the start above every "ID" plus digits UniqueID in the four referenced lists. A
    // counter that is missing or lower than an id already used still yields a fresh id: counter
    // "5" with a fee earner "ID12" gives "ID13".
    RaiseToHighestId(m_feeEarnerGroups, highest);
    RaiseToHighestId(m_feeEarners, highest);
    RaiseToHighestId(m_counsel, highest);
    RaiseToHighestId(m_enhancements, highest);
    const std::string next = PlusOne(highest);
    // The counter is rewritten with the number just issued, with no leading zeros, so the next
    // call starts from it.
    SetRaw("idcounter", next);
    return "ID" + next;
}

} // namespace qx3
