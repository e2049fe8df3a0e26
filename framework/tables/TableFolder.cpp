/*
 * Builds the table folder's path, ending in a slash so a file name can follow directly.
 */
#include "framework/config/AppConst.h"
#include "framework/tables/AbstractDBModel.h"

namespace Corvane {

std::string TableFolder() { return AppConst::bundlePath() + "/ExcelData/"; }

}  // namespace Corvane
