# One bounded run of the fuzz target: a fixed number of inputs from a fixed seed, starting from the
# seeds alone each time (a corpus kept from earlier runs would make every run longer).
# Arguments: -DFUZZER=<binary> -DWORK=<folder> -DSEEDS=<folder> -DRUNS=<inputs>
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz target failed (${result}); the input is in ${WORK}")
endif()
