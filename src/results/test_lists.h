#pragma once
// Reading the lists of a test's range into the test record: the list-range
// screen loads each list with it, and so does the command line's worksheet.

#include <functional>

#include "files/files.h"
#include "state/test_record.h"

namespace lexi {

// Reads list `number` into the test tables after the pairs already loaded
// (an unpaired last field is dropped) and closes its file; false when that
// would pass 200 pairs, the file left open. `afterEachPair` runs after each
// pair is stored.
bool LoadTestList(WorkingFolder& files, TestRecord& r, int number,
                  const std::function<void()>& afterEachPair = {});

}  // namespace lexi
