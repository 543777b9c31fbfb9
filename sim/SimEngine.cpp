/*
 * By default, any change in a TCP connection just calls reset(), which does nothing unless an
 * engine overrides it.
 */
#include "SimEngine.h"

namespace sim {

Session::~Session() = default;

Engine::~Engine() = default;

void Engine::connectionChanged(bool connected, Session &session)
{
    Q_UNUSED(connected);
    Q_UNUSED(session);
    reset();
}

void Engine::reset() { }

} // namespace sim
