#pragma once
// The one object of its kind that a screen or the run has, reached through `T::instance`
// while it exists:
//
//   class Board : public Behaviour, public SingleInstance<Board> {
//     public:
//       Board() : SingleInstance(this) {}   // a screen's object: the newest one is it
//   };
//
// Run-wide objects keep the first copy instead: they pass kClaimLater and call
// ClaimInstance() when they start, which refuses while another copy holds the place.
// Either kind lets go of `instance` when it is destroyed.

namespace ks {

template <class T>
class SingleInstance {
  public:
    static inline T* instance = nullptr;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

  protected:
    struct ClaimLater {};
    static constexpr ClaimLater kClaimLater{};

    explicit SingleInstance(T* self) : self_(self) { instance = self; }
    SingleInstance(T* self, ClaimLater) : self_(self) {}
    ~SingleInstance() {
        if (instance == self_) instance = nullptr;
    }

    // Becomes the instance unless another object already is; false then.
    bool ClaimInstance() {
        if (instance && instance != self_) return false;
        instance = self_;
        return true;
    }
    bool isInstance() const { return instance == self_; }

  private:
    T* self_;
};

}  // namespace ks
