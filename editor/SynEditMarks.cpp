#include "editor/SynEditMarks.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Strings.h"

void TSynEditMark::Changed(int line)
{
    if (OnChange)
        OnChange(this, line);
}

void TSynEditMark::SetLine(int value)
{
    if (!(visible_ && OnChange)) {
        line_ = value;
        return;
    }
    if (line_ > 0)
        Changed(line_);
    line_ = value;
    if (line_ > 0)
        Changed(line_);
}

void TSynEditMark::SetImageIndex(int value)
{
    imageIndex_ = value;
    if (visible_)
        Changed(line_);
}

void TSynEditMark::SetInternalImage(bool value)
{
    internalImage_ = value;
    if (visible_)
        Changed(line_);
}

void TSynEditMark::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    Changed(line_);
}

void TSynEditMarkList::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TSynEditMarkList::Add(std::unique_ptr<TSynEditMark> mark)
{
    marks_.push_back(std::move(mark));
    Changed();
}

void TSynEditMarkList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(Format(SListIndexError, index));
    marks_.erase(marks_.begin() + index);
}

int TSynEditMarkList::Remove(TSynEditMark* mark)
{
    for (size_t i = 0; i < marks_.size(); ++i)
        if (marks_[i].get() == mark) {
            marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(i));
            Changed();
            return static_cast<int>(i);
        }
    return -1;
}

void TSynEditMarkList::ClearAll()
{
    marks_.clear();
    Changed();
}

void TSynEditMarkList::MarksForLine(int line, TSynEditMarks& marks) const
{
    marks.fill(nullptr);
    size_t found = 0;
    for (const auto& mark : marks_) {
        if (mark->Line() != line)
            continue;
        marks[found++] = mark.get();
        if (found == marks.size())
            return;
    }
}
