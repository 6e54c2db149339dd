/*
 * Appends the pairs of one numbered list file to the test record, keeping the list number beside
 * the two texts.
 */
#include "results/test_lists.h"

#include "lists/list_file.h"

namespace lexi {

namespace {

constexpr int kLoadFile = 1;

}  // namespace

bool LoadTestList(WorkingFolder& files, TestRecord& r, int number,
                  const std::function<void()>& afterEachPair) {
  files.Open(kLoadFile, ListFileNameForNumber(number), FileMode::Input);
  while (!files.AtEnd(kLoadFile)) {
    // Tested before reading: a list ending exactly at pair kMaxPairs still loads, while anything
    // after that pair returns false.
    if (r.PairCount == kMaxPairs) return false;
    std::optional<WordPair> pair = ReadPair(files, kLoadFile);
    if (!pair) break;  // an unpaired last field is dropped
    r.PairCount += 1;
    r.TestEnglish.At(r.PairCount) = std::move(pair->english);
    r.TestSpanish.At(r.PairCount) = std::move(pair->spanish);
    r.TestList.At(r.PairCount) = static_cast<std::int16_t>(number);
    if (afterEachPair) afterEachPair();
  }
  files.CloseAll();
  return true;
}

}  // namespace lexi
