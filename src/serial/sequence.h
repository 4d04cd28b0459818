#pragma once
// The C++ side of a saved list or array: a vector that can also be "null", the state a
// record is in when its stream lacks the member or holds a null there. Null behaves as
// empty for reading, and any change that adds elements makes it a real list again, so a
// forgotten repair never crashes; isNull() lets the repair code find what to fill in.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ks::serial {

enum class SequenceKind { LIST, ARRAY };

template <class T, SequenceKind K>
class Sequence {
  public:
    using value_type = T;
    // vector<bool> hands out proxies, so element access goes through these.
    using reference = typename std::vector<T>::reference;
    using const_reference = typename std::vector<T>::const_reference;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    static constexpr SequenceKind kKind = K;

    Sequence() = default;
    Sequence(std::initializer_list<T> items) : items_(items) {}
    explicit Sequence(std::vector<T> items) : items_(std::move(items)) {}
    // A sequence of n default elements (arrays of a fixed size: seals, mahjong flags).
    static Sequence Sized(std::size_t n) { return Sequence(std::vector<T>(n)); }
    static Sequence Null() {
        Sequence s;
        s.null_ = true;
        return s;
    }

    bool isNull() const { return null_; }
    void setNull() {
        items_.clear();
        null_ = true;
    }

    // Whole-vector access; the mutable one turns a null sequence into an empty one.
    std::vector<T>& items() {
        null_ = false;
        return items_;
    }
    const std::vector<T>& items() const { return items_; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    reference operator[](std::size_t i) { return items_[i]; }
    const_reference operator[](std::size_t i) const { return items_[i]; }
    reference front() { return items_.front(); }
    const_reference front() const { return items_.front(); }
    reference back() { return items_.back(); }
    const_reference back() const { return items_.back(); }

    void push_back(const T& v) { items().push_back(v); }
    void push_back(T&& v) { items().push_back(std::move(v)); }
    template <class... A>
    reference emplace_back(A&&... args) {
        return items().emplace_back(std::forward<A>(args)...);
    }
    iterator insert(const_iterator at, const T& v) { return items().insert(at, v); }
    iterator erase(const_iterator at) { return items_.erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return items_.erase(first, last); }
    void pop_back() { items_.pop_back(); }
    void clear() { items().clear(); }
    void resize(std::size_t n) { items().resize(n); }
    void reserve(std::size_t n) { items_.reserve(n); }

    // Elements compare with their own ==, so records held by pointer compare by identity;
    // serial::DeepEqual compares what they hold.
    friend bool operator==(const Sequence& a, const Sequence& b) {
        return a.null_ == b.null_ && a.items_ == b.items_;
    }

  private:
    std::vector<T> items_;
    bool null_ = false;
};

// `List<T>` is written as the generic list record, `Array<T>` as a single-dimension array.
template <class T>
using List = Sequence<T, SequenceKind::LIST>;
template <class T>
using Array = Sequence<T, SequenceKind::ARRAY>;

}  // namespace ks::serial
