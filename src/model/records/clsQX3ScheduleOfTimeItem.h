#pragma once
#include <memory>

#include "Money.h"
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

class clsQX3FeeEarner;
class clsQX3FeeEarnerGroup;

// The time columns of the schedule of time, as TimeColumn numbers them.
enum TimeColumns : std::int32_t {
    tcAttendance = 0,
    tcDocuments = 1,
    tcHearing = 2,
    tcTravel = 3,
    tcWaiting = 4,
    tcColumnCount = 5
};

// One piece of work by one fee earner on one date, in the schedule of time, and its price.
// Element `scheduleoftimeitem`, template `xmlQX3ScheduleOfTimeItem`.
//
// The computed members read the item and its claim afresh at every call. Whatever is missing
// (the fee earner, the group, the chosen enhancement, the claim itself) or is not a number reads
// as "" or 0, so every member has a value for any claim file. The item's own claim document is
// OwnerClaim(); Claim() here is the claimed amount.
class clsQX3ScheduleOfTimeItem : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3ScheduleOfTimeItem";
    static constexpr const char* kTemplateElement = "scheduleoftimeitem";
    explicit clsQX3ScheduleOfTimeItem(XmlElement nNode = {});

    // The number in the schedule of time for export, set when that collection is rebuilt (which
    // reading it brings up to date); never stored. An item left out keeps the number it had.
    std::int32_t SOTItemNumber() const;
    void SetSOTItemNumber(std::int32_t lVal) { m_sotItemNumber = lVal; }

    QX3_TEXT_PROPERTY(FeeEarnerUniqueID, "feeearneruniqueid")
    // The Reference of FeeEarner; "" without one.
    std::string FeeEarnerReference() const;
    // The claim's fee earner whose UniqueID is FeeEarnerUniqueID, compared exactly.
    std::shared_ptr<clsQX3FeeEarner> FeeEarner() const;
    QX3_TEXT_PROPERTY(dDate, "ddate")
    // The date as yyyymmdd, a sort key; a text that is not a date comes back unchanged.
    std::string DDateSerial() const;
    QX3_TEXT_PROPERTY(Code, "code")
    QX3_TEXT_PROPERTY(Description, "description")
    QX3_TEXT_PROPERTY(TTime, "ttime")
    QX3_FLAG_PROPERTY(Advocacy, "advocacy")
    QX3_FLAG_PROPERTY(Counsel, "counsel")
    QX3_FLAG_PROPERTY(Travel, "travel")
    QX3_FLAG_PROPERTY(Waiting, "waiting")
    QX3_FLAG_PROPERTY(UseHourlyRate, "usehourlyrate")
    QX3_FLAG_PROPERTY(IncludeInEnhancements, "includeinenhancements")
    QX3_TEXT_PROPERTY(EnhancementUniqueID, "enhancementuniqueid")

    // The fee earner's group.
    std::shared_ptr<clsQX3FeeEarnerGroup> FeeEarnerGroup() const;
    // The fee earner's Reference, as the preview and the export print it.
    std::string FeeEarnerInitials() const { return FeeEarnerReference(); }
    // The column the item's time is shown in: travel, waiting, then by the code's first letter.
    std::int32_t TimeColumn() const;
    // The group's hourly rate that fits the item's flags.
    Money Rate() const;
    // Money for the time at that rate, in pence.
    Money BasicClaim() const;
    // The enhancement per cent that applies: the group's, when it enhances, plus the chosen one.
    Money TotalEnhancementPercentage() const;
    // The basic claim plus its enhancement, in pence.
    Money Claim() const;

    static const PropertyTable<clsQX3ScheduleOfTimeItem>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }

private:
    Money RateIn(const clsQX3FeeEarnerGroup* group) const;
    Money PercentageIn(const clsQX3FeeEarnerGroup* group) const;

    std::int32_t m_sotItemNumber = 0;
};

} // namespace qx3
