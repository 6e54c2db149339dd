# The fuzz targets of fuzz/: every fuzz/*_fuzz.cpp is one target, with its
# seed corpus in fuzz/corpus/<name>/.
#   LEXI_FUZZ:  fuzz_<name>, linked with libFuzzer (run them with make fuzz).
#   LEXI_TESTS: replay_<name>, linked with replay_main.cpp, and the ctest test
#               fuzz.<name> that replays the whole corpus once.
if(NOT LEXI_FUZZ AND NOT LEXI_TESTS)
  return()
endif()

set(LEXI_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)
file(GLOB LEXI_FUZZ_TARGETS CONFIGURE_DEPENDS ${LEXI_FUZZ_DIR}/*_fuzz.cpp)
add_library(lexifuzzsupport STATIC ${LEXI_FUZZ_DIR}/fuzz_support.cpp)
target_link_libraries(lexifuzzsupport PUBLIC lexicli lexiworkbooks)
set(LEXI_FUZZ_LINK lexifuzzsupport)
if(LEXI_FUZZ)
  add_custom_target(fuzzers)
  # The import target reads its workbooks and decks through lexivanta-books.
  add_dependencies(fuzzers lexivanta-books)
endif()

foreach(source ${LEXI_FUZZ_TARGETS})
  get_filename_component(file_name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${file_name})
  if(LEXI_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE ${LEXI_FUZZ_LINK})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
  endif()
  if(LEXI_TESTS)
    add_executable(replay_${name} ${source} ${LEXI_FUZZ_DIR}/replay_main.cpp)
    target_link_libraries(replay_${name} PRIVATE ${LEXI_FUZZ_LINK})
    add_test(NAME fuzz.${name} COMMAND replay_${name} ${LEXI_FUZZ_DIR}/corpus/${name})
  endif()
endforeach()
