// The control set's string grid: the platform string grid with the control set's framing,
// colours and flat fixed cells; rows 18 pixels high and columns 60 wide to begin with.
#pragma once

#include "controls/containers/RzGridFrame.h"

class TRzStringGrid : public TRzGridFrame<TStringGrid> {
public:
    explicit TRzStringGrid(TComponent* owner);
};
