/*
 * Spreads the reading of learners' history files over threads and turns each history into figures.
 * ReadClassHistories hands out files through a shared counter, ReadLearner applies one file to its
 * own copy of the study, and FiguresOfLearner sums up that copy. Each result goes into the slot of
 * its file, so the order of the names holds whichever thread finishes first.
 */
#include "progress/class_histories.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace lexi::cli {

namespace {

std::vector<std::size_t> EveryPair(const Study& study) {
  std::vector<std::size_t> every(study.pairs.size());
  for (std::size_t index = 0; index < every.size(); ++index) every[index] = index;
  return every;
}

// One learner, in a study of their own (the shared one stays unanswered).
LearnerFigures ReadLearner(const Study& unanswered, const std::string& path,
                           const std::string& fileName, history::LocalDay today) {
  Study study = unanswered;
  const int failure = ApplyHistory(study, path);
  return FiguresOfLearner(study, fileName, failure, today);
}

}  // namespace

LearnerFigures FiguresOfLearner(const Study& study, const std::string& fileName, int failure,
                                history::LocalDay today) {
  LearnerFigures learner;
  learner.fileName = fileName;
  learner.failure = failure;
  learner.counts = study.counts;
  // The lists and the per-pair vectors stay empty here, so callers must look at `failure` before
  // indexing them.
  if (learner.failure != 0) return learner;
  for (const StudiedList& list : study.lists) {
    learner.lists.push_back(FiguresOf(study, list.pairs, today));
  }
  learner.total = FiguresOf(study, EveryPair(study), today);
  for (std::size_t book = 0; book < study.book.size(); ++book) {
    const history::PairProgress& progress = study.book[book];
    learner.recentWrong.push_back(progress.recentAnswers - progress.recentRight);
    learner.wrong.push_back(progress.Wrong());
  }
  return learner;
}

std::vector<LearnerFigures> ReadClassHistories(const Study& study, const std::string& folder,
                                               const std::vector<std::string>& fileNames,
                                               history::LocalDay today, unsigned threads) {
  std::vector<LearnerFigures> learners(fileNames.size());
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of one.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Three files on eight cores give three threads: two started below and the calling one.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, fileNames.size()));
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    try {
      // The atomic increment gives each place to one thread only, so the slots of `learners` need
      // no lock.
      for (std::size_t i = next++; i < fileNames.size(); i = next++) {
        learners[i] = ReadLearner(study, folder + "/" + fileNames[i], fileNames[i], today);
      }
    } catch (...) {  // out of memory: said once the others are done
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      // Puts the counter at the end, so the other threads stop after the file they are on.
      next = fileNames.size();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();  // this thread takes its share too
  // The threads use this function's locals by reference, so they must end before it returns or
  // throws.
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
  return learners;
}

}  // namespace lexi::cli
