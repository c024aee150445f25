#include "app/common/CurrentConnection.h"

#include "app/common/LinkEngine.h"
#include "core/VeskDB2007/DBCommon.h"

TDBCommon* TCurrentConnection::Engine() const { return CurrentEngine(); }

bool TCurrentConnection::Connected() const
{
    const TDBCommon* engine = Engine();
    return engine && engine->IsConnected();
}

void TCurrentConnection::Watch(TDBCommon& Engine)
{
    Engine.OnLinkLost = [this](const TErrMsg& ErrMsg) {
        if (OnLost)
            OnLost(ErrMsg);
    };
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
