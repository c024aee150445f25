#include "app/common/CurrentConnection.h"

#include "app/common/LinkEngine.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/Cp950.h"

TCurrentConnection::TCurrentConnection() = default;
TCurrentConnection::~TCurrentConnection() = default;

void TCurrentConnection::CreateEngines()
{
    // The application shows its own boxes; the engines only keep the error log.
    bde_ = std::make_unique<TVeskBDE>();
    bde_->LogErrors = true;
    ado_ = std::make_unique<TVeskADO>();
    ado_->LogErrors = true;
    for (TDBCommon* engine : {static_cast<TDBCommon*>(bde_.get()), static_cast<TDBCommon*>(ado_.get())})
        engine->OnLinkLost = [this](const TErrMsg& ErrMsg) {
            if (OnLost)
                OnLost(ErrMsg);
        };
}

void TCurrentConnection::DisconnectEngines()
{
    if (ado_)
        ado_->Disconnect();
    if (bde_)
        bde_->Disconnect();
}

void TCurrentConnection::FreeEngines()
{
    ado_.reset();
    bde_.reset();
}

TDBCommon* TCurrentConnection::Engine() const
{
    switch (LinkEngineNamed(DBLink.DBEngine)) {
    case TLinkEngine::BDE: return bde_.get();
    case TLinkEngine::ADO: return ado_.get();
    case TLinkEngine::None: break;
    }
    return nullptr;
}

TDBCommon& TCurrentConnection::CommandEngine() const
{
    if (TDBCommon* engine = Engine())
        return *engine;
    if (!ado_)
        throw EDatabaseError(Ansi("尚未建立 Connection！"));
    return *ado_;
}

bool TCurrentConnection::Connected() const
{
    const TDBCommon* engine = Engine();
    return engine && engine->IsConnected();
}

bool TCurrentConnection::AnyConnected() const
{
    return (bde_ && bde_->IsConnected()) || (ado_ && ado_->IsConnected());
}

void TCurrentConnection::AnnounceConnected()
{
    if (OnConnected)
        OnConnected(nullptr);
}

void TCurrentConnection::AnnounceDisconnected()
{
    if (OnDisconnected)
        OnDisconnected(nullptr);
}

void TCurrentConnection::TellLostLinks()
{
    for (TDBCommon* engine : {static_cast<TDBCommon*>(bde_.get()), static_cast<TDBCommon*>(ado_.get())})
        if (engine)
            engine->TellLostLink();
}
