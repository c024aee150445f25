#include "app/common/LinkEngine.h"

#include "app/common/MainState.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/Cp950.h"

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

TDBCommon* CurrentEngine()
{
    switch (LinkEngineNamed(DBLink.DBEngine)) {
    case TLinkEngine::BDE: return BDEAccess.get();
    case TLinkEngine::ADO: return ADOAccess.get();
    case TLinkEngine::None: break;
    }
    return nullptr;
}

TDBCommon& CommandEngine()
{
    if (TDBCommon* engine = CurrentEngine())
        return *engine;
    if (!ADOAccess)
        throw EDatabaseError(Ansi("尚未建立 Connection！"));
    return *ADOAccess;
}
