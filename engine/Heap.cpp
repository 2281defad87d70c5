#include "engine/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::Heap {

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the library from raising it each time a
    // large block is freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom));
#endif
}

void returnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::Heap
