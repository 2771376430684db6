#pragma once

namespace tavil::test {

// A TCP port of 127.0.0.1 free at the moment of the call (0 when none could be had).
int freeLoopbackPort();

// A listening socket on 127.0.0.1 and a free port, stored in `port`; -1 on failure.
int listenLoopback(int backlog, int &port);

// Whether something accepts a TCP connection on 127.0.0.1:`port` right now.
bool loopbackAccepts(int port);

} // namespace tavil::test
