#pragma once

#include "engine/net/HttpRequest.hpp"
#include "engine/scene/Routine.hpp"

namespace ZelvoTool::Server {

// Waits until the request is answered or failed. The wait holds a plain pointer: the
// routine's own shared_ptr keeps the request alive, and g++ 12 may destroy a co_await
// operand's temporaries twice, which would release a captured shared_ptr twice.
inline engine::WaitUntil UntilDone(const engine::HttpRequest& request)
{
    return engine::WaitUntil([pending = &request] { return pending->IsDone(); });
}

} // namespace ZelvoTool::Server
