// The automation objects of the stand-in: the application and, reached
// from it, workbooks, worksheets and ranges.
#pragma once

#include <memory>

#include "Book.h"

namespace standin {

// A new application object with one reference for the caller.
IDispatch* NewApplication(std::shared_ptr<ExcelState> state);

}  // namespace standin
