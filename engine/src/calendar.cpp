// The system calendar and a fixed one.
#include "engine/calendar.h"

#include <ctime>

namespace engine {
namespace {

class SystemCalendar : public Calendar {
public:
    // Days count from 0, as tm_yday does: 1 January gives 0 and 31 December gives 364, or 365 in a
    // leap year. A failed conversion to local time also gives 0.
    int dayOfYear() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) return 0;
        return local.tm_yday;
    }
};

}  // namespace

std::unique_ptr<Calendar> Calendar::system() { return std::make_unique<SystemCalendar>(); }

std::unique_ptr<Calendar> Calendar::fixed(int day) { return std::make_unique<SettableCalendar>(day); }

}  // namespace engine
