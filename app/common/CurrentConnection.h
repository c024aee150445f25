// The current connection as the windows see it: the link's settings and database type, the
// two engines a link goes through, whether it answers, and the news of it. The main window
// owns it and reacts to each piece of news (its tree, its status glyph, the tree's
// commands); the connection dialog and the engines bring the news.
#pragma once

#include "app/common/DBLink.h"
#include "platform/text/System.h"

#include <functional>
#include <memory>

class TDBCommon;
class TVeskADO;
class TVeskBDE;
struct TErrMsg;

class TCurrentConnection {
public:
    TCurrentConnection();
    ~TCurrentConnection();
    TCurrentConnection(const TCurrentConnection&) = delete;
    TCurrentConnection& operator=(const TCurrentConnection&) = delete;

    // The link's settings, as the settings file and the connection dialog hold them.
    TDBLink DBLink;
    // The database type name of the link (the connection dialog derives it).
    AnsiString DBType;
    // The connection dialog's tab of the last connect: 0 BDE, 1 ADO.
    int LinkTabIndex = 0;

    // One engine of each kind for the run; none before CreateEngines and after FreeEngines.
    TVeskBDE* BDEAccess() const { return bde_.get(); }
    TVeskADO* ADOAccess() const { return ado_.get(); }
    // BDEAccess, then ADOAccess, each with its error log on and its dropped link announced.
    void CreateEngines();
    // ADOAccess, then BDEAccess, let go of their links; nothing is announced.
    void DisconnectEngines();
    void FreeEngines();

    // A connect succeeded: the engine of DBLink.DBEngine answers.
    TNotifyEvent OnConnected;
    // Both engines have let go of their links.
    TNotifyEvent OnDisconnected;
    // The server dropped the link of the engine whose failure the record reports.
    std::function<void(const TErrMsg&)> OnLost;

    // The engine of DBLink.DBEngine; none for another name or while no engines are made.
    TDBCommon* Engine() const;
    // The engine a window's command on the link goes through: the current one, and the ADO
    // engine for any other name, as those commands have always read it. Raises while no
    // engines are made.
    TDBCommon& CommandEngine() const;
    // Whether the current engine's link is open.
    bool Connected() const;
    // Whether either engine's link is open.
    bool AnyConnected() const;

    void AnnounceConnected();
    void AnnounceDisconnected();
    // After a run that read or wrote through a link outside the engines' own calls: a link
    // found dropped is announced as lost, as after a failed engine call.
    void TellLostLinks();

private:
    std::unique_ptr<TVeskBDE> bde_;
    std::unique_ptr<TVeskADO> ado_;
};
