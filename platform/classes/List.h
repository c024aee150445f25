// TList: an ordered list of pointers with the system's index error.
#pragma once

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"

#include <algorithm>
#include <vector>

template <class T>
class TList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    T* Items(int index) const { Check(index); return items_[static_cast<size_t>(index)]; }
    T* operator[](int index) const { return Items(index); }
    int Add(T* item) { items_.push_back(item); return Count() - 1; }
    void Insert(int index, T* item)
    {
        if (index != Count()) Check(index);
        items_.insert(items_.begin() + index, item);
    }
    void Delete(int index) { Check(index); items_.erase(items_.begin() + index); }
    int IndexOf(const T* item) const
    {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    int Remove(const T* item)
    {
        int i = IndexOf(item);
        if (i >= 0) Delete(i);
        return i;
    }
    void Move(int from, int to)
    {
        T* item = Items(from);
        Delete(from);
        Insert(to, item);
    }
    void Exchange(int a, int b) { Check(a); Check(b); std::swap(items_[a], items_[b]); }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Check(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError(Format("List index out of bounds (%d)", index));
    }
    std::vector<T*> items_;
};
