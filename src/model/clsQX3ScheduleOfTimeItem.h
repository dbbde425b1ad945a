#pragma once
#include "PropertyTable.h"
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

    std::string FeeEarnerUniqueID() const { return GetText("feeearneruniqueid"); }
    void SetFeeEarnerUniqueID(std::string_view sVal) { SetText("feeearneruniqueid", sVal); }
    std::string dDate() const { return GetText("ddate"); }
    void SetdDate(std::string_view sVal) { SetText("ddate", sVal); }
    std::string Code() const { return GetText("code"); }
    void SetCode(std::string_view sVal) { SetText("code", sVal); }
    std::string Description() const { return GetText("description"); }
    void SetDescription(std::string_view sVal) { SetText("description", sVal); }
    std::string TTime() const { return GetText("ttime"); }
    void SetTTime(std::string_view sVal) { SetText("ttime", sVal); }
    bool Advocacy() const { return GetFlag("advocacy"); }
    void SetAdvocacy(bool bVal) { SetFlag("advocacy", bVal); }
    bool Counsel() const { return GetFlag("counsel"); }
    void SetCounsel(bool bVal) { SetFlag("counsel", bVal); }
    bool Travel() const { return GetFlag("travel"); }
    void SetTravel(bool bVal) { SetFlag("travel", bVal); }
    bool Waiting() const { return GetFlag("waiting"); }
    void SetWaiting(bool bVal) { SetFlag("waiting", bVal); }
    bool UseHourlyRate() const { return GetFlag("usehourlyrate"); }
    void SetUseHourlyRate(bool bVal) { SetFlag("usehourlyrate", bVal); }
    bool IncludeInEnhancements() const { return GetFlag("includeinenhancements"); }
    void SetIncludeInEnhancements(bool bVal) { SetFlag("includeinenhancements", bVal); }
    std::string EnhancementUniqueID() const { return GetText("enhancementuniqueid"); }
    void SetEnhancementUniqueID(std::string_view sVal) { SetText("enhancementuniqueid", sVal); }

    static const PropertyTable<clsQX3ScheduleOfTimeItem>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }

private:
    std::int32_t m_sotItemNumber = 0;
};

} // namespace qx3
