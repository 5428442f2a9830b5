#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace brambleton {

/// A list that holds its first `N` items within itself, so that a short one lies beside its owner instead of elsewhere
/// on the heap; past `N` they all move to the heap. For small
/// items that need no destructor, as those in place are only overwritten.
template <class T, size_t N>
class InlineVector {
    static_assert(std::is_trivially_destructible_v<T>);

public:
    InlineVector() = default;
    InlineVector(const InlineVector& other) { assign(other.begin(), other.end()); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }

    T* data() { return count <= N ? held.data() : spilled.data(); }
    const T* data() const { return count <= N ? held.data() : spilled.data(); }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    T* begin() { return data(); }
    T* end() { return data() + count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }

    void clear() {
        count = 0;
        spilled.clear();
    }

    void push_back(const T& item) {
        if (count < N) {
            held[count++] = item;
            return;
        }
        if (count == N) spilled.assign(held.begin(), held.end());
        spilled.push_back(item);
        ++count;
    }

    /// Room for one more at the end. One in place keeps whatever that place last held, so the caller writes all of it
    /// that is to be read.
    T& emplace_back() {
        if (count < N) [[likely]]
            return held[count++];
        return SpillOneMore();
    }

    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        if constexpr (std::forward_iterator<Iterator>) {
            // What fits in place is copied there at once, as a list refreshed again and again nearly always does.
            if (const auto length = static_cast<size_t>(std::distance(first, last)); length <= N) {
                if (count > N) spilled.clear();
                std::copy(first, last, held.begin());
                count = length;
                return;
            }
        }
        clear();
        for (; first != last; ++first) push_back(*first);
    }

private:
    [[gnu::noinline]] T& SpillOneMore() {
        if (count == N) spilled.assign(held.begin(), held.end());
        ++count;
        return spilled.emplace_back();
    }

    size_t count = 0;
    std::array<T, N> held;
    std::vector<T> spilled;  ///< All of them, once there are more than `N`.
};

}  // namespace brambleton
