#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// One piece of work by one fee earner on one date, in the schedule of time. Element
// `scheduleoftimeitem`, template `xmlQX3ScheduleOfTimeItem`.
class clsQX3ScheduleOfTimeItem : public clsQX3ListItem {
public:
    explicit clsQX3ScheduleOfTimeItem(XmlElement nNode = {});

    // The number in the schedule of time for export, set when that collection is rebuilt;
    // never stored.
    std::int32_t SOTItemNumber() const { return m_sotItemNumber; }
    void SetSOTItemNumber(std::int32_t lVal) { m_sotItemNumber = lVal; }

    QX3_TEXT_PROPERTY(FeeEarnerUniqueID, "feeearneruniqueid")
    QX3_TEXT_PROPERTY(dDate, "ddate")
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

    static const PropertyTable<clsQX3ScheduleOfTimeItem>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }

private:
    std::int32_t m_sotItemNumber = 0;
};

} // namespace qx3
