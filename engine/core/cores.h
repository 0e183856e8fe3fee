#pragma once

namespace engine {

// The cores this process may run on: fewer than the machine has when it is
// pinned to some (taskset, a container's share).
int CoresToRunOn();

}  // namespace engine
