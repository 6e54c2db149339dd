# The benchmarks' programs of bench/, in the folder bench/ of the build:
# pty_bench drives a program in a pseudo-terminal (and links nothing of
# ours), the others time the program's own code. `make bench` builds them
# (target benches) in the release build and bench/run-bench runs them; the
# test build builds them too, so that they keep compiling.
set(LEXI_BENCH_DIR ${CMAKE_SOURCE_DIR}/bench)
if(LEXI_TESTS)
  set(LEXI_BENCH_BUILT)
else()
  set(LEXI_BENCH_BUILT EXCLUDE_FROM_ALL)
endif()
add_custom_target(benches)
foreach(name pty list_load commit history)
  add_executable(${name}_bench ${LEXI_BENCH_BUILT} ${LEXI_BENCH_DIR}/${name}_bench.cpp)
  # Measured as they have always been: optimised for speed, not for size.
  target_compile_options(${name}_bench PRIVATE -O2)
  set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(NOT name STREQUAL "pty")
    target_link_libraries(${name}_bench PRIVATE lexicore)
  endif()
  add_dependencies(benches ${name}_bench)
endforeach()
# The class report's benchmark uses the command line's own code.
add_executable(class_bench ${LEXI_BENCH_BUILT} ${LEXI_BENCH_DIR}/class_bench.cpp)
target_compile_options(class_bench PRIVATE -O2)
set_target_properties(class_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(class_bench PRIVATE lexicli)
add_dependencies(benches class_bench)
