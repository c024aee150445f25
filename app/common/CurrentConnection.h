// The current connection as the windows see it: the engine the link goes through, whether
// it answers, and the news of it. The main window owns it and reacts to each piece of news
// (its tree, its status glyph, the tree's commands); the connection dialog and the engines
// bring the news.
#pragma once

#include "platform/text/System.h"

#include <functional>

class TDBCommon;
struct TErrMsg;

class TCurrentConnection {
public:
    // A connect succeeded: the engine of DBLink.DBEngine answers.
    TNotifyEvent OnConnected;
    // Both engines have let go of their links.
    TNotifyEvent OnDisconnected;
    // The server dropped the link of the engine whose failure the record reports.
    std::function<void(const TErrMsg&)> OnLost;

    // The engine of DBLink.DBEngine; none for another name or before the engines are made.
    TDBCommon* Engine() const;
    // Whether that engine's link is open.
    bool Connected() const;

    // Engine's dropped link is announced from now on.
    void Watch(TDBCommon& Engine);
    void AnnounceConnected();
    void AnnounceDisconnected();
};
