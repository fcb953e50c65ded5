#pragma once
// The local calendar, injectable so that runs replay exactly.
#include <memory>

namespace engine {

class Calendar {
public:
    virtual ~Calendar() = default;
    // Local day of the year, 0 (1 January) to 365.
    virtual int dayOfYear() const = 0;
    static std::unique_ptr<Calendar> system();        // time() and localtime_r()
    static std::unique_ptr<Calendar> fixed(int day);  // always `day`
};

// A calendar that tests and scripts can move.
class SettableCalendar : public Calendar {
public:
    explicit SettableCalendar(int day) : day_(day) {}
    int dayOfYear() const override { return day_; }
    void set(int day) { day_ = day; }

private:
    int day_;
};

}  // namespace engine
