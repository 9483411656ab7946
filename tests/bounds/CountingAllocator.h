#pragma once

#include <cstddef>

// Every operator new/delete of this test program goes through a counter, so a
// test can see the most memory that one call had live at once.
namespace counting {

// Starts a measurement: the peak is reset to what is live now.
void StartMeasure();
// Most bytes live at once since StartMeasure(), beyond what was live then.
std::size_t PeakExtraBytes();

}  // namespace counting
