#pragma once
// The claim: one XML document whose root `tvqform` holds the claim's settings, its fourteen
// sections and its nine lists. A new claim is the embedded claim template; an opened claim is
// the file, upgraded with whatever the template has and the file lacks.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "ItemCollection.h"
#include "ItemList.h"
#include "RecordProperties.h"
#include "TextDocument.h"
#include "clsQX3ActualCostsIncurred.h"
#include "clsQX3CaseInformation.h"
#include "clsQX3ClientDetails.h"
#include "clsQX3Communications.h"
#include "clsQX3Counsel.h"
#include "clsQX3CounselOutstandingClms.h"
#include "clsQX3DebtorsDetails.h"
#include "clsQX3DetailsOfCostsAwarded.h"
#include "clsQX3DetailsOfMonies.h"
#include "clsQX3DetailsOfWork.h"
#include "clsQX3Disbursement.h"
#include "clsQX3Enhancement.h"
#include "clsQX3ExpertInvoice.h"
#include "clsQX3FASItem.h"
#include "clsQX3FeeEarner.h"
#include "clsQX3FeeEarnerGroup.h"
#include "clsQX3JointInstruction.h"
#include "clsQX3LateSubmission.h"
#include "clsQX3NatureOfProceedings.h"
#include "clsQX3OutcomeOfCase.h"
#include "clsQX3PreviousAdvice.h"
#include "clsQX3Record.h"
#include "clsQX3ScheduleOfTimeItem.h"
#include "clsQX3SolicitorDetails.h"

namespace qx3 {

template <class T> using ItemPtr = std::shared_ptr<T>;
template <class T> using CollectionPtr = std::shared_ptr<const ItemCollection<T>>;

class clsQX3Form : protected clsQX3Record {
public:
    // A new claim: the claim template exactly, with every list and section record built.
    clsQX3Form();
    ~clsQX3Form() override;

    // The list elements, as last rendered.
    const XmlElement& XMLFeeEarnerGroupsNode() const { return m_feeEarnerGroups.Node(); }
    const XmlElement& XMLFeeEarnersNode() const { return m_feeEarners.Node(); }
    const XmlElement& XMLCounselNode() const { return m_counsel.Node(); }
    const XmlElement& XMLEnhancementsNode() const { return m_enhancements.Node(); }
    const XmlElement& XMLFASItemsNode() const { return m_fasItems.Node(); }
    const XmlElement& XMLScheduleOfTimeItemsNode() const { return m_scheduleOfTimeItems.Node(); }
    const XmlElement& XMLDisbursementsNode() const { return m_disbursements.Node(); }
    const XmlElement& XMLExpertInvoicesNode() const { return m_expertInvoices.Node(); }
    const XmlElement& XMLJointInstructionsNode() const { return m_jointInstructions.Node(); }

    // The section records; every claim has all fourteen.
    std::shared_ptr<clsQX3ClientDetails> ClientDetails() const { return m_clientDetails; }
    std::shared_ptr<clsQX3SolicitorDetails> SolicitorDetails() const { return m_solicitorDetails; }
    std::shared_ptr<clsQX3PreviousAdvice> PreviousAdvice() const { return m_previousAdvice; }
    std::shared_ptr<clsQX3CaseInformation> CaseInformation() const { return m_caseInformation; }
    std::shared_ptr<clsQX3OutcomeOfCase> OutcomeOfCase() const { return m_outcomeOfCase; }
    std::shared_ptr<clsQX3LateSubmission> LateSubmission() const { return m_lateSubmission; }
    std::shared_ptr<clsQX3NatureOfProceedings> NatureOfProceedings() const {
        return m_natureOfProceedings;
    }
    std::shared_ptr<clsQX3ActualCostsIncurred> ActualCostsIncurred() const {
        return m_actualCostsIncurred;
    }
    std::shared_ptr<clsQX3DetailsOfWork> DetailsOfWork() const { return m_detailsOfWork; }
    std::shared_ptr<clsQX3CounselOutstandingClms> CounselOutstandingClaims() const {
        return m_counselOutstandingClaims;
    }
    std::shared_ptr<clsQX3Communications> Communications() const { return m_communications; }
    std::shared_ptr<clsQX3DetailsOfMonies> DetailsOfMonies() const { return m_detailsOfMonies; }
    std::shared_ptr<clsQX3DetailsOfCostsAwarded> DetailsOfCostsAwarded() const {
        return m_detailsOfCostsAwarded;
    }
    std::shared_ptr<clsQX3DebtorsDetails> DebtorsDetails() const { return m_debtorsDetails; }

    // The root element, and its serialisation: the claim file's content and what the shell
    // compares with its snapshot.
    using clsQX3Record::XMLNode;
    using clsQX3Record::XMLOutput;

    // Opens a claim file into this claim, and keeps which file it was. A file that is not a
    // claim (missing, empty, not XML, another root) is reported to the user and gives false; the
    // claim is then left as it was. So is a lack of memory ("12 - Cannot allocate memory"),
    // which says nothing of the file: `outOfMemory`, where given, tells it apart, and the claim
    // may then be left part loaded and is for discarding.
    bool LoadXML(const std::string& sPath, bool* outOfMemory = nullptr);
    // Writes XMLOutput as the whole file. False when it could not be written (the writer has
    // told the user, a lack of memory included); the claim is unchanged either way. A link at
    // the path is replaced unless `links` is Follow, which only the user's own claim file
    // (chosen or opened) may ask for: that save also keeps the file the claim was opened from
    // or last saved to one file under all its names, and the file saved becomes that file. A
    // copy (a backup) takes the permissions of the file named by `permissionsOf`; an automatic
    // one (`saveFor`) shows nothing of the files it leaves alone beside it.
    bool SaveXML(const std::string& sPath, fileio::Links links = fileio::Links::Replace,
                 const std::string& permissionsOf = {}, SaveFor saveFor = SaveFor::kUser) const;
    // Renders every list and attaches every section record.
    void LoadElements();

    // Fee earner groups.
    void RenderFeeEarnerGroups();
    CollectionPtr<clsQX3FeeEarnerGroup> FeeEarnerGroupsCollection() const;
    ItemPtr<clsQX3FeeEarnerGroup> AddFeeEarnerGroup();
    void DeleteFeeEarnerGroup(std::int32_t lIndex);
    ItemPtr<clsQX3FeeEarnerGroup> FeeEarnerGroup(std::int32_t lIndex) const;
    ItemPtr<clsQX3FeeEarnerGroup> FeeEarnerGroupByOrderID(std::int32_t lOrderID) const;
    ItemPtr<clsQX3FeeEarnerGroup> FeeEarnerGroupByUniqueID(std::string_view sUniqueID) const;

    // Fee earners.
    void RenderFeeEarners();
    CollectionPtr<clsQX3FeeEarner> FeeEarnersCollection() const;
    ItemPtr<clsQX3FeeEarner> AddFeeEarner();
    void DeleteFeeEarner(std::int32_t lIndex);
    ItemPtr<clsQX3FeeEarner> FeeEarner(std::int32_t lIndex) const;
    ItemPtr<clsQX3FeeEarner> FeeEarnerByOrderID(std::int32_t lOrderID) const;
    ItemPtr<clsQX3FeeEarner> FeeEarnerByUniqueID(std::string_view sUniqueID) const;

    // Counsel.
    void RenderCounsel();
    CollectionPtr<clsQX3Counsel> CounselCollection() const;
    ItemPtr<clsQX3Counsel> AddCounsel();
    void DeleteCounsel(std::int32_t lIndex);
    ItemPtr<clsQX3Counsel> Counsel(std::int32_t lIndex) const;
    ItemPtr<clsQX3Counsel> CounselByOrderID(std::int32_t lOrderID) const;
    ItemPtr<clsQX3Counsel> CounselByUniqueID(std::string_view sUniqueID) const;

    // Enhancements.
    void RenderEnhancements();
    CollectionPtr<clsQX3Enhancement> EnhancementsCollection() const;
    ItemPtr<clsQX3Enhancement> AddEnhancement();
    void DeleteEnhancement(std::int32_t lIndex);
    ItemPtr<clsQX3Enhancement> Enhancement(std::int32_t lIndex) const;
    ItemPtr<clsQX3Enhancement> EnhancementByOrderID(std::int32_t lOrderID) const;
    ItemPtr<clsQX3Enhancement> EnhancementByUniqueID(std::string_view sUniqueID) const;

    // Family Advocacy Scheme items, with their bolt-on payments and travel bolt-ons.
    void RenderFASItems();
    CollectionPtr<clsQX3FASItem> FASItemsCollection() const;
    ItemPtr<clsQX3FASItem> AddFASItem();
    void DeleteFASItem(std::int32_t lIndex);
    ItemPtr<clsQX3FASItem> FASItem(std::int32_t lIndex) const;
    ItemPtr<clsQX3FASItem> FASItemByOrderID(std::int32_t lOrderID) const;
    // Rebuilds the bolt-on and travel collections. Their accessors rebuild them by themselves
    // whenever the claim has changed since, so calling this is never needed for correctness.
    void CreateFASCollections();
    CollectionPtr<clsQX3FASItem> FASBoltOnPaymentsCollection() const;
    CollectionPtr<clsQX3FASItem> FASTravelBoltOnsCollection() const;

    // Schedule of time items, with the items for export (the bill) and the additional
    // information items. The derived collections are rebuilt by their accessors whenever the
    // claim has changed since they were built.
    void RenderScheduleOfTimeItems();
    CollectionPtr<clsQX3ScheduleOfTimeItem> ScheduleOfTimeItemsCollection() const;
    CollectionPtr<clsQX3ScheduleOfTimeItem> AdditionalInformationItemsCollection() const;
    CollectionPtr<clsQX3ScheduleOfTimeItem> ScheduleOfTimeItemsForExportCollection() const;
    ItemPtr<clsQX3ScheduleOfTimeItem> AddScheduleOfTimeItem();
    void DeleteScheduleOfTimeItem(std::int32_t lIndex);
    ItemPtr<clsQX3ScheduleOfTimeItem> ScheduleOfTimeItem(std::int32_t lIndex) const;
    ItemPtr<clsQX3ScheduleOfTimeItem> AdditionalInformationItem(std::int32_t lIndex) const;
    ItemPtr<clsQX3ScheduleOfTimeItem> ScheduleOfTimeItemByOrderID(std::int32_t lOrderID) const;
    void RenderAdditionalInformationItems();
    void RenderScheduleOfTimeItemsForExport();
    // The bill filter: every item is billed, except that on a form other than "Claim1" with
    // ExcludeNonAdvocacy set only advocacy items are.
    // So an item is billed when this holds or the item is advocacy.
    bool BillsEveryItem() const { return FormType() == "Claim1" || !ExcludeNonAdvocacy(); }

    // Expert invoices.
    void RenderExpertInvoices();
    CollectionPtr<clsQX3ExpertInvoice> ExpertInvoicesCollection() const;
    ItemPtr<clsQX3ExpertInvoice> AddExpertInvoice();
    void DeleteExpertInvoice(std::int32_t lIndex);
    ItemPtr<clsQX3ExpertInvoice> ExpertInvoice(std::int32_t lIndex) const;
    ItemPtr<clsQX3ExpertInvoice> ExpertInvoiceByOrderID(std::int32_t lOrderID) const;

    // Joint instructions.
    void RenderJointInstructions();
    CollectionPtr<clsQX3JointInstruction> JointInstructionsCollection() const;
    ItemPtr<clsQX3JointInstruction> AddJointInstruction();
    void DeleteJointInstruction(std::int32_t lIndex);
    ItemPtr<clsQX3JointInstruction> JointInstruction(std::int32_t lIndex) const;
    ItemPtr<clsQX3JointInstruction> JointInstructionByOrderID(std::int32_t lOrderID) const;

    // Disbursements, with counsel's fees and the other disbursements; the two derived
    // collections are rebuilt by their accessors whenever the claim has changed since.
    void RenderDisbursements();
    CollectionPtr<clsQX3Disbursement> DisbursementsCollection() const;
    CollectionPtr<clsQX3Disbursement> CounselDisbursementsCollection() const;
    CollectionPtr<clsQX3Disbursement> NonCounselDisbursementsCollection() const;
    ItemPtr<clsQX3Disbursement> AddDisbursement();
    void DeleteDisbursement(std::int32_t lIndex);
    ItemPtr<clsQX3Disbursement> Disbursement(std::int32_t lIndex) const;
    ItemPtr<clsQX3Disbursement> CounselDisbursement(std::int32_t lIndex) const;
    ItemPtr<clsQX3Disbursement> NonCounselDisbursement(std::int32_t lIndex) const;
    ItemPtr<clsQX3Disbursement> DisbursementByOrderID(std::int32_t lOrderID) const;
    void SeparateCounselAndNonCounselDisbursements();

    // The fee earners whose GroupUniqueID is the text exactly, in the order of the fee earner
    // collection. One index serves every group, rebuilt when the claim has changed.
    CollectionPtr<clsQX3FeeEarner> FeeEarnersOfGroup(std::string_view sGroupUniqueID) const;

    QX3_TEXT_PROPERTY(Version, "version")
    QX3_TEXT_PROPERTY(path, "path")
    // The file-name part of the path (what follows the last "/"); kNewFileName for a claim
    // never saved.
    std::string FormFileName() const;
    static constexpr const char* kNewFileName = "New QX3 File.qx3";
    // Issues the next unique id, "ID" and a number above the counter and above every id that a
    // fee earner group, fee earner, counsel or enhancement of the claim holds.
    std::string GenerateUniqueID();

    QX3_TEXT_PROPERTY(ExportPath, "exportpath")
    QX3_TEXT_PROPERTY(TimeSpent, "timespent")
    QX3_COUNT_PROPERTY(DefaultFeeEarnerListIndex, "defaultfeeearnerlistindex")
    QX3_TEXT_PROPERTY(FormType, "formtype")
    QX3_FLAG_PROPERTY(VAT, "vat")
    QX3_TEXT_PROPERTY(VATRate, "vatrate")
    // The rate of the VAT worked out on the firm's own work: "0" while the claim's VAT is off,
    // the stored rate otherwise. What others charged the firm keeps VATRate.
    std::string OwnWorkVATRate() const;
    QX3_FLAG_PROPERTY(IncludePanelMembershipContSheet, "includepanelmembershipcontsheet")
    QX3_FLAG_PROPERTY(CostsAssessedByLSC, "costsassessedbylsc")
    QX3_FLAG_PROPERTY(CostsAssessedByCourt, "costsassessedbycourt")
    QX3_FLAG_PROPERTY(ExceptionalCaseFunding, "exceptionalcasefunding")
    QX3_FLAG_PROPERTY(MentalHealth, "mentalhealth")
    QX3_FLAG_PROPERTY(VHCC, "vhcc")
    QX3_TEXT_PROPERTY(StageNumber, "stagenumber")
    QX3_TEXT_PROPERTY(TypeOfCase, "typeofcase")
    QX3_TEXT_PROPERTY(Notes, "notes")
    QX3_FLAG_PROPERTY(IncludePage1, "includepage1")
    QX3_FLAG_PROPERTY(IncludePage2, "includepage2")
    QX3_FLAG_PROPERTY(IncludePage3, "includepage3")
    QX3_FLAG_PROPERTY(IncludePage4, "includepage4")
    QX3_FLAG_PROPERTY(IncludePage5, "includepage5")
    QX3_FLAG_PROPERTY(IncludePage6, "includepage6")
    QX3_FLAG_PROPERTY(IncludePage7, "includepage7")
    QX3_FLAG_PROPERTY(IncludePage8, "includepage8")
    QX3_FLAG_PROPERTY(IncludePage9, "includepage9")
    QX3_FLAG_PROPERTY(IncludePage10, "includepage10")
    QX3_FLAG_PROPERTY(IncludePage11, "includepage11")
    QX3_FLAG_PROPERTY(IncludePage12, "includepage12")
    QX3_FLAG_PROPERTY(IncludePage13, "includepage13")
    QX3_FLAG_PROPERTY(ExcludeNonAdvocacy, "excludenonadvocacy")
    QX3_FLAG_PROPERTY(ExpertsMeetMOJStandardYes, "expertsmeetmojstandardyes")
    QX3_FLAG_PROPERTY(ExpertsMeetMOJStandardNo, "expertsmeetmojstandardno")
    QX3_TEXT_PROPERTY(ExpertsMeetMOJStandardReasons, "expertsmeetmojstandardreasons")

    // A value worked out from the whole claim, kept until the claim next changes, so figures
    // read many times (the column totals) cost one pass. `key` names the value: the address of
    // a static object of the caller's.
    template <class T, class Make>
    std::shared_ptr<const T> Derived(const void* key, Make make) const {
        DerivedValue& slot = m_derivedValues[key];
        if (!slot.value || slot.builtAt != Changes()) {
            slot.value = std::make_shared<const T>(make());
            slot.builtAt = Changes();
        }
        return std::static_pointer_cast<const T>(slot.value);
    }

    // Sets Index to 1, 2, ... on the items of any collection, in order.
    template <class T> static void ReIndexCollection(const ItemCollection<T>& collection) {
        qx3::ReIndexCollection(collection);
    }

private:
    // Adds an item of a kind that others refer to, with a new unique id.
    template <class T> ItemPtr<T> AddReferenced(ItemList<T>& list);
    template <class R> void AttachSection(std::shared_ptr<R>& record, const char* element);
    // The claim's change count: what a derived collection was built at.
    std::uint64_t Changes() const { return m_link->changes; }
    void BuildFASCollections() const;
    void BuildBill() const;
    void BuildAdditionalInformation() const;
    void BuildDisbursementCollections() const;
    void RefreshFAS() const;
    void RefreshBill() const;
    void RefreshDisbursements() const;

    // The file the claim was opened from or last saved to, whichever window saved it; not part
    // of the claim's content.
    mutable fileio::FileId m_file{};

    ItemList<clsQX3FeeEarnerGroup> m_feeEarnerGroups{"feeearnergroups"};
    ItemList<clsQX3FeeEarner> m_feeEarners{"feeearners"};
    ItemList<clsQX3Counsel> m_counsel{"counsel"};
    ItemList<clsQX3Enhancement> m_enhancements{"enhancements"};
    ItemList<clsQX3FASItem> m_fasItems{"fasitems"};
    ItemList<clsQX3ScheduleOfTimeItem> m_scheduleOfTimeItems{"scheduleoftimeitems"};
    ItemList<clsQX3ExpertInvoice> m_expertInvoices{"expertinvoices"};
    ItemList<clsQX3JointInstruction> m_jointInstructions{"jointinstructions"};
    ItemList<clsQX3Disbursement> m_disbursements{"disbursements"};

    // Derived collections, each with the change count it was built at.
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    mutable std::shared_ptr<ItemCollection<clsQX3FASItem>> m_fasBoltOns;
    mutable std::shared_ptr<ItemCollection<clsQX3FASItem>> m_fasTravel;
    mutable std::uint64_t m_fasBuiltAt = kNever;
    mutable std::shared_ptr<ItemCollection<clsQX3ScheduleOfTimeItem>> m_forExport;
    mutable std::shared_ptr<ItemCollection<clsQX3ScheduleOfTimeItem>> m_additionalInformation;
    mutable std::uint64_t m_billBuiltAt = kNever;
    mutable std::shared_ptr<ItemCollection<clsQX3Disbursement>> m_counselDisbursements;
    mutable std::shared_ptr<ItemCollection<clsQX3Disbursement>> m_nonCounselDisbursements;
    mutable std::uint64_t m_disbursementsBuiltAt = kNever;
    mutable std::map<std::string, std::shared_ptr<ItemCollection<clsQX3FeeEarner>>, std::less<>>
        m_groupMembers;
    mutable std::uint64_t m_groupMembersBuiltAt = kNever;
    struct DerivedValue {
        std::shared_ptr<const void> value;
        std::uint64_t builtAt = kNever;
    };
    mutable std::map<const void*, DerivedValue> m_derivedValues;

    std::shared_ptr<clsQX3ClientDetails> m_clientDetails;
    std::shared_ptr<clsQX3SolicitorDetails> m_solicitorDetails;
    std::shared_ptr<clsQX3PreviousAdvice> m_previousAdvice;
    std::shared_ptr<clsQX3CaseInformation> m_caseInformation;
    std::shared_ptr<clsQX3OutcomeOfCase> m_outcomeOfCase;
    std::shared_ptr<clsQX3LateSubmission> m_lateSubmission;
    std::shared_ptr<clsQX3NatureOfProceedings> m_natureOfProceedings;
    std::shared_ptr<clsQX3ActualCostsIncurred> m_actualCostsIncurred;
    std::shared_ptr<clsQX3DetailsOfWork> m_detailsOfWork;
    std::shared_ptr<clsQX3CounselOutstandingClms> m_counselOutstandingClaims;
    std::shared_ptr<clsQX3Communications> m_communications;
    std::shared_ptr<clsQX3DetailsOfMonies> m_detailsOfMonies;
    std::shared_ptr<clsQX3DetailsOfCostsAwarded> m_detailsOfCostsAwarded;
    std::shared_ptr<clsQX3DebtorsDetails> m_debtorsDetails;
};

} // namespace qx3
