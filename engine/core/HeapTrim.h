#pragma once
// Hands the heap's free pages back to the system (glibc keeps what was freed inside its heaps and
// thread arenas until told otherwise); does nothing where the C library has no such call.

namespace engine {

class HeapTrim {
  public:
    HeapTrim() = delete;
    // Costs a walk over the heap's free lists: for moments after a burst of frees, not per frame.
    static void ReturnFreePages();
};

}  // namespace engine
