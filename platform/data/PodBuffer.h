// A growable array of plain values for the record store's columns. It grows with realloc,
// which moves a large block by remapping its pages instead of copying them into freshly
// faulted memory: appending a million rows column by column then costs about one page
// fault per page held, where std::vector pays for every doubling again.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class TPodBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TPodBuffer() = default;
    ~TPodBuffer() { std::free(data_); }
    TPodBuffer(TPodBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0))
    {
    }
    TPodBuffer& operator=(TPodBuffer&& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    TPodBuffer(const TPodBuffer&) = delete;
    TPodBuffer& operator=(const TPodBuffer&) = delete;

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T* data() const { return data_; }

    void push_back(T value)
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* values, size_t n)
    {
        if (size_ + n > capacity_)
            Grow(size_ + n);
        if (n)
            std::memcpy(data_ + size_, values, n * sizeof(T));
        size_ += n;
    }
    void reserve(size_t n)
    {
        if (n > capacity_)
            Resize(n);
    }

private:
    void Grow(size_t need) { Resize(std::max(need, capacity_ < 32 ? 32 : capacity_ * 2)); }
    void Resize(size_t capacity)
    {
        void* p = std::realloc(data_, capacity * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        data_ = static_cast<T*>(p);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
