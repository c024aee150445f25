#include "controls/containers/RzGrids.h"

namespace {

constexpr int kDefaultRowHeight = 18;
constexpr int kDefaultColWidth = 60;

}  // namespace

TRzStringGrid::TRzStringGrid(TComponent* owner) : TRzGridFrame<TStringGrid>(owner)
{
    SetDefaultRowHeight(kDefaultRowHeight);
    SetDefaultColWidth(kDefaultColWidth);
}
