#pragma once
// A list of callbacks with tokens to take them off again.
#include <functional>
#include <utility>
#include <vector>

namespace ks {

template <class... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;
    int Connect(Slot slot) {
        slots_.emplace_back(++last_, std::move(slot));
        return last_;
    }
    void Disconnect(int token) {
        std::erase_if(slots_, [&](const auto& s) { return s.first == token; });
    }
    void operator()(Args... args) const {
        const auto copy = slots_;  // a slot may disconnect itself
        for (const auto& s : copy) s.second(args...);
    }
    bool empty() const { return slots_.empty(); }

  private:
    std::vector<std::pair<int, Slot>> slots_;
    int last_ = 0;
};

}  // namespace ks
