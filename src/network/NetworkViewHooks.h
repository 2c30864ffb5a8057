#pragma once

#include <QtGlobal>

class QZCanWindowHooks;

// How the network group finds the open window of a network: the shell
// implements it over its child frames.
class NetworkViewHooks {
public:
    virtual ~NetworkViewHooks() = default;
    // The open window of the element with that item code, or null.
    virtual QZCanWindowHooks* FindQZCanWindow(quint32 itemCode) = 0;
};
