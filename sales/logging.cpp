#include "sales/logging.h"

namespace sales {

Q_LOGGING_CATEGORY(lcSales, "kronel.sales")

} // namespace sales
