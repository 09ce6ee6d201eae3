#pragma once

// Every fixed wait and timer interval of the program passes through here.
// The process-wide scale factor is 1.0 in the product; tests make it small so
// that sequences of many seconds run in milliseconds with their order intact.
namespace Timing {

double scale();
void setScale(double factor);

// The nominal interval scaled; a positive interval never becomes 0, and a
// negative one (meaning "no time-out") stays as it is.
int ms(int nominalMs);

} // namespace Timing
