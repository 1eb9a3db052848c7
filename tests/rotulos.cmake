# Every test of a build folder carries at least one label: the quick loop and the sanitizer
# builds pick their tests by label, so a test without one would silently run in none of them.
# A program not built yet shows as <programa>_NOT_BUILT (GoogleTest's placeholder) and is
# left aside.
#   cmake -DPASTA=<build folder> [-DCTEST=<ctest>] -P tests/rotulos.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT PASTA)
  message(FATAL_ERROR "uso: cmake -DPASTA=<pasta de compilação> -P rotulos.cmake")
endif()
if(NOT CTEST)
  set(CTEST "${CMAKE_CTEST_COMMAND}")
endif()
execute_process(COMMAND "${CTEST}" --test-dir "${PASTA}" -N
                OUTPUT_VARIABLE todos RESULT_VARIABLE rc1)
execute_process(COMMAND "${CTEST}" --test-dir "${PASTA}" -N -L .
                OUTPUT_VARIABLE rotulados RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "ctest -N falhou em ${PASTA}")
endif()
# Compared by number (the padding before it depends on how many are listed): a test's name
# may hold characters a CMake list does not keep.
string(REGEX REPLACE "Test +#" "Test #" rotulados "${rotulados}")
string(REGEX REPLACE "Test +#" "Test #" todos "${todos}")
string(REGEX MATCHALL "Test #[0-9]+:" com_rotulo "${rotulados}")
string(REGEX MATCHALL "Test #[0-9]+: [^\n]*" linhas "${todos}")
set(sem_rotulo "")
foreach(linha IN LISTS linhas)
  string(REGEX MATCH "^Test #[0-9]+:" numero "${linha}")
  if(NOT numero IN_LIST com_rotulo AND NOT linha MATCHES "_NOT_BUILT$")
    string(APPEND sem_rotulo "\n  ${linha}")
  endif()
endforeach()
if(sem_rotulo)
  message(FATAL_ERROR "testes sem rótulo em ${PASTA} (dê-lhes um em tests/*/CMakeLists.txt):${sem_rotulo}")
endif()
