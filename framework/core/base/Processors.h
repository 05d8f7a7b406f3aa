#pragma once
// How many threads are worth starting for work that keeps a processor busy.

namespace Tessil {

// The processors the calling thread may run on (at least 1): a process
// confined to fewer than the machine has (an affinity mask, as `taskset`
// sets) gains nothing from more threads than that.
unsigned ProcessorsOffered() noexcept;

}  // namespace Tessil
