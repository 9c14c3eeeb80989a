// Never builds: the table model's library does not link the widgets, so their headers are out of
// its reach. The layers test builds this and expects the compiler to refuse the include.
#include "widgets/measurement_grid.h"
