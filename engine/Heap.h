// How the process's heap treats the pictures' pixels. A decoded picture is
// megabytes, made on a decode worker and freed on the game's thread a few
// screens later; left to its defaults, the C library keeps every freed block
// for reuse (and raises its threshold for giving large blocks their own
// pages), so the process stays at the size of the largest set of pictures it
// ever held. With these settings a large block has pages of its own that go
// back to the system when it is freed, and the rest of the heap is given
// back after each scene change.
//
//     engine::Heap::keepLargeBlocksApart();   // once, before the first picture
//     ...
//     engine::Heap::returnFreedPages();       // the director, after a change
//
// Both do nothing where the C library has no such settings.
#pragma once

#include <cstddef>

namespace engine::Heap {

// Blocks of at least this many bytes (a picture of about 512 x 512 pixels)
// get pages of their own. Smaller ones, such as the renderer's short-lived
// scratch surfaces, stay in the heap, where reusing them is cheap.
inline constexpr std::size_t kOwnPagesFrom = std::size_t{1} << 20;

void keepLargeBlocksApart();
// Gives the free pages inside the heap back to the system (about a
// millisecond).
void returnFreedPages();

}  // namespace engine::Heap
