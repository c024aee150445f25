// The marks and bookmarks of an editor. A mark tells its editor which gutter line to repaint
// when it moves or changes its look.
#pragma once

#include "platform/text/System.h"

#include <array>
#include <memory>
#include <vector>

class TSynEditMark;
using TSynEditMarkChangeEvent = TMethodPtr<void(TSynEditMark* Sender, int Line)>;

class TSynEditMark : public TObject {
public:
    int Line() const { return line_; }
    virtual void SetLine(int value);
    int Char() const { return char_; }
    virtual void SetChar(int value) { char_ = value; }
    int ImageIndex() const { return imageIndex_; }
    virtual void SetImageIndex(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool InternalImage() const { return internalImage_; }
    void SetInternalImage(bool value);
    int BookmarkNumber = -1;  // -1 for a plain mark, 0 to 9 for a bookmark
    bool IsBookmark() const { return BookmarkNumber >= 0; }

    TSynEditMarkChangeEvent OnChange;

private:
    void Changed(int line);
    int line_ = 0;
    int char_ = 0;
    int imageIndex_ = 0;
    bool visible_ = false;
    bool internalImage_ = false;
};

class TSynEditMarkList : public TObject {
public:
    static constexpr int MaxMarksPerLine = 17;
    using TSynEditMarks = std::array<TSynEditMark*, MaxMarksPerLine>;

    void Add(std::unique_ptr<TSynEditMark> mark);
    void Delete(int index);
    // Answers the mark's former index, -1 when the list does not hold it.
    int Remove(TSynEditMark* mark);
    void ClearAll();
    int Count() const { return static_cast<int>(marks_.size()); }
    TSynEditMark* Items(int index) const { return marks_.at(static_cast<size_t>(index)).get(); }
    // The first marks of the line in list order, the rest of the array nil.
    void MarksForLine(int line, TSynEditMarks& marks) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    std::vector<std::unique_ptr<TSynEditMark>> marks_;
};
