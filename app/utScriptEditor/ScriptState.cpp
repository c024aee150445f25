#include "app/utScriptEditor/ScriptState.h"

#include <algorithm>
#include <map>
#include <vector>

std::unique_ptr<TQuery> ScriptQuery;
std::unique_ptr<TADODataSet> ScriptADODataSet;
bool BreakRequested = false;
bool GridViewMode = false;
bool PageViewMode = false;
bool GridEditing = false;
int ClickedFieldIndex = 0;
int StringGridCol = 0;
int StringGridRow = 0;
int CaretLine = 1;
int CaretChar = 1;
bool ScriptRunning = false;

namespace {

std::map<const TDataSet*, int>& Pins()
{
    static std::map<const TDataSet*, int> pins;
    return pins;
}

// Results freed while pinned, waiting for their last walk to end.
std::vector<std::unique_ptr<TDataSet>>& Retired()
{
    static std::vector<std::unique_ptr<TDataSet>> retired;
    return retired;
}

template <class T>
void Release(std::unique_ptr<T>& result)
{
    if (!result)
        return;
    if (Pins().contains(result.get()))
        Retired().push_back(std::move(result));
    result.reset();
}

}  // namespace

void FreeScriptResults()
{
    Release(ScriptADODataSet);
    Release(ScriptQuery);
}

TScriptResultPin::TScriptResultPin(const TDataSet* DataSet) : dataSet_(DataSet)
{
    if (dataSet_)
        ++Pins()[dataSet_];
}

TScriptResultPin::~TScriptResultPin()
{
    if (!dataSet_ || --Pins()[dataSet_] > 0)
        return;
    Pins().erase(dataSet_);
    auto& retired = Retired();
    auto it = std::find_if(retired.begin(), retired.end(), [&](const auto& r) { return r.get() == dataSet_; });
    if (it != retired.end()) {
        // Out of the list first: freeing may notify components that look at the list again.
        std::unique_ptr<TDataSet> last = std::move(*it);
        retired.erase(it);
    }
}
