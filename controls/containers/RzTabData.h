// The tab control's published enumerations and its tab data: one TRzTabData per tab, owned by
// a TRzTabDataList that the control keeps (the page control rebuilds it from its pages).
// Qt-free, so the layout that reads and writes the tabs is testable headless.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/classes/Component.h"
#include "platform/graphics/Types.h"

#include <memory>
#include <vector>

enum TRzTabStyle { tsSingleSlant, tsDoubleSlant, tsCutCorner, tsRoundCorners, tsBackSlant };
enum TRzTabOrientation { toTop, toLeft, toBottom, toRight };
enum TRzTabSequence { tsStandard, tsReverse };
enum TRzImagePosition { ipLeft, ipTop, ipRight, ipBottom, ipBack, ipStretch };
enum TRzHorizontalAlignment { haLeft, haCenter, haRight };
enum TRzVerticalAlignment { vaTop, vaCenter, vaBottom };
enum TRzTabHotTrackStyle { htsTab, htsText };
enum TRzTextStyle { tsHotTrack, tsSelected, tsUnselected, tsDisabled };

class TRzTabData : public TPersistent {
public:
    AnsiString Caption;
    TColor Color = clBtnFace;
    int DisabledIndex = -1;
    bool Enabled = true;
    AnsiString Hint;
    int ImageIndex = -1;
    TRect Rect;  // logical, written by the layout
    bool Visible = true;
    int Row = 0;  // 0 is the row against the card

    // Copies what the user set; the layout's Rect and Row stay.
    void Assign(const TPersistent* source) override;
};

class TRzTabDataList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TRzTabData* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    void SetItems(int index, std::unique_ptr<TRzTabData> item) { items_.at(static_cast<size_t>(index)) = std::move(item); }
    TRzTabData* Add(std::unique_ptr<TRzTabData> item);
    void Clear() { items_.clear(); }
    void Assign(const TRzTabDataList& other);

private:
    std::vector<std::unique_ptr<TRzTabData>> items_;
};
