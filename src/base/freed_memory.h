// Giving back to the system the memory that the heap holds freed. The large blocks of pictures are mapped
// and go back as they are freed; what the heap keeps is its pages freed among live small blocks.
#pragma once

namespace purlwick {

// Returns the heap's wholly freed pages to the system, in every arena; a fraction of a millisecond to a
// few, with the arenas locked one by one meanwhile.
void ReturnFreedMemory();

}  // namespace purlwick
