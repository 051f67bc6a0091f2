# Runs the farmsim binary once and checks what it did; CTest calls it through `cmake -P`.
#
#   -DFARMSIM=path        the binary
#   -DARGS=a|b|c          its arguments, separated by '|'
#   -DEXIT=N              the exit code it must give
#   -DSTDIN=file          feed this file to standard input (for --script -)
#   -DSTDOUT_FILE=file    standard output must equal this file
#   -DSTDOUT_MATCH=regex  standard output must match this regular expression
#   -DSTDERR_MATCH=regex  standard error must match this regular expression
#   -DFRESH_DIR=dir       remove this folder first (a settings folder that starts empty)
#   -DEMULATOR=a|b        run the binary under this command (a cross build's user-mode emulator)
#   -DTIMEOUT=seconds     stop the run after this long; -DEXIT=timeout expects it to run that long
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
string(REPLACE "|" ";" arguments "${ARGS}")
set(input_option)
if(DEFINED STDIN)
  set(input_option INPUT_FILE "${STDIN}")
endif()
set(timeout_option)
if(DEFINED TIMEOUT)
  set(timeout_option TIMEOUT ${TIMEOUT})
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
# A cross build's binary run without its emulator would fail as a shell script; say what is wrong.
if(NOT emulator)
  file(READ "${FARMSIM}" elf_machine OFFSET 18 LIMIT 2 HEX)
  cmake_host_system_information(RESULT host_processor QUERY OS_PLATFORM)
  set(host_elf_machine_x86_64 3e00)
  set(host_elf_machine_aarch64 b700)
  set(host_machine "${host_elf_machine_${host_processor}}")
  if(host_machine AND NOT elf_machine STREQUAL host_machine)
    message(FATAL_ERROR "${FARMSIM} is built for another processor (ELF machine ${elf_machine}): "
                        "its test must pass -DEMULATOR (see farmsim_emulator_define in tests/CMakeLists.txt)")
  endif()
endif()
execute_process(COMMAND ${emulator} "${FARMSIM}" ${arguments} ${input_option} ${timeout_option}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code MATCHES "timeout")
  set(code timeout)
endif()

set(problems)
if(NOT code STREQUAL EXIT)
  string(APPEND problems "exit code ${code}, expected ${EXIT}\n")
endif()
if(DEFINED STDOUT_FILE)
  file(READ "${STDOUT_FILE}" expected)
  if(NOT out STREQUAL expected)
    string(APPEND problems "standard output differs from ${STDOUT_FILE}\n")
  endif()
endif()
if(DEFINED STDOUT_MATCH AND NOT out MATCHES "${STDOUT_MATCH}")
  string(APPEND problems "standard output does not match '${STDOUT_MATCH}'\n")
endif()
if(DEFINED STDERR_MATCH AND NOT err MATCHES "${STDERR_MATCH}")
  string(APPEND problems "standard error does not match '${STDERR_MATCH}'\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}--- standard output:\n${out}--- standard error:\n${err}")
endif()
