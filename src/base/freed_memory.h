// Giving back to the system the memory that the heap holds freed. The large blocks of pictures are mapped
// and go back as they are freed; what the heap keeps is its pages freed among live small blocks.
#pragma once

namespace purlwick {

// Returns the heap's wholly freed pages to the system, in every arena; a fraction of a millisecond to a
// few, with the arenas locked one by one meanwhile, so that any thread allocating then waits for it.
void ReturnFreedMemory();

// Has ReturnFreedMemory done by the frames' thread between two frames, where no frame waits for it. From
// any thread.
void ReturnFreedMemoryBetweenFrames();
// For the frames' loop, between two frames: does what was asked for since it last did. Answers whether
// anything was.
bool ReturnFreedMemoryIfAsked();

}  // namespace purlwick
