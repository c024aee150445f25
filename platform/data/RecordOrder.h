// A data set's record order: the store row of each record. A result as it was fetched holds
// its rows in store order, so the list is only a count until a record is inserted, deleted
// or replaced by its edited row: a large result costs no list at all.
#pragma once

#include "platform/data/PodBuffer.h"

#include <cstddef>
#include <cstdint>

class TRecordOrder {
public:
    size_t size() const { return listed_ ? list_.size() : count_; }
    bool empty() const { return size() == 0; }
    uint32_t operator[](size_t i) const { return listed_ ? list_[i] : uint32_t(i); }
    void push_back(uint32_t row)
    {
        if (!listed_ && row == count_) {
            ++count_;
            return;
        }
        List();
        list_.push_back(row);
    }
    void set(size_t i, uint32_t row)
    {
        if (!listed_ && row == i)
            return;
        List();
        list_[i] = row;
    }
    void insert(size_t at, uint32_t row)
    {
        if (!listed_ && at == count_ && row == count_) {
            ++count_;
            return;
        }
        List();
        list_.insert(at, row);
    }
    void erase(size_t at)
    {
        if (!listed_ && at + 1 == count_) {
            --count_;
            return;
        }
        List();
        list_.erase(at);
    }
    void clear()
    {
        listed_ = false;
        count_ = 0;
        list_ = TPodBuffer<uint32_t>();
    }
    void release_room() { list_.release_room(); }

private:
    // The order written out, once it is more than a count.
    void List()
    {
        if (listed_)
            return;
        list_.reserve(count_ + 1);
        for (size_t i = 0; i < count_; ++i)
            list_.push_back(uint32_t(i));
        listed_ = true;
    }
    bool listed_ = false;
    size_t count_ = 0;
    TPodBuffer<uint32_t> list_;
};
