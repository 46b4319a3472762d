// The bedside panel on the result screen: F5 there opens it, and a new plan or a minute moved
// drops its reading.
#pragma once

namespace korvela {

// Sets the result screen's hooks to the panel's; once, as the program starts.
void installBedsidePanel();

}  // namespace korvela
