#include "app/common/LinkEngine.h"

namespace {

struct TLinkEngineRow {
    TLinkEngine engine;
    const char* name;
};

constexpr TLinkEngineRow LinkEngines[] = {
    {TLinkEngine::BDE, "BDE"},
    {TLinkEngine::ADO, "ADO"},
};

}  // namespace

TLinkEngine LinkEngineNamed(const AnsiString& Name)
{
    for (const TLinkEngineRow& row : LinkEngines)
        if (Name == row.name)
            return row.engine;
    return TLinkEngine::None;
}

AnsiString LinkEngineName(TLinkEngine Engine)
{
    for (const TLinkEngineRow& row : LinkEngines)
        if (row.engine == Engine)
            return row.name;
    return {};
}
