#include "records/config.h"

namespace records {

TConfigRec Cfg;

}  // namespace records
