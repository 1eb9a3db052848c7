# Cross-build for 64-bit Windows with Debian's MinGW-w64 (POSIX thread model, so that
# std::jthread and std::mutex are there), every runtime linked into the executables.
#   cmake --preset windows     (or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
# The libraries with no MinGW package (pugixml, GoogleTest) and the headers taken from
# the Linux packages (CLI11, Firebird's interface) are in the prefix that
# scripts/windows-dependencias.sh fills: SIGA_DEPENDENCIAS_WINDOWS, else
# $SIGA_CACHE_WINDOWS/mingw64, else ~/.cache/siga-windows/mingw64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SIGA_TRIPLO x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${SIGA_TRIPLO}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SIGA_TRIPLO}-g++-posix)
set(CMAKE_RC_COMPILER ${SIGA_TRIPLO}-windres)

if(NOT SIGA_DEPENDENCIAS_WINDOWS)
  if(DEFINED ENV{SIGA_CACHE_WINDOWS})
    set(SIGA_DEPENDENCIAS_WINDOWS "$ENV{SIGA_CACHE_WINDOWS}/mingw64")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(SIGA_DEPENDENCIAS_WINDOWS "$ENV{XDG_CACHE_HOME}/siga-windows/mingw64")
  else()
    set(SIGA_DEPENDENCIAS_WINDOWS "$ENV{HOME}/.cache/siga-windows/mingw64")
  endif()
endif()
set(SIGA_DEPENDENCIAS_WINDOWS "${SIGA_DEPENDENCIAS_WINDOWS}" CACHE PATH
    "Prefixo das dependências compiladas para Windows (scripts/windows-dependencias.sh)")

set(CMAKE_FIND_ROOT_PATH /usr/${SIGA_TRIPLO} ${SIGA_DEPENDENCIAS_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained siga.exe: no libstdc++-6.dll, libgcc_s_seh-1.dll or
# libwinpthread-1.dll to carry beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The test programs run under Wine (scripts/windows-wine.sh: its own prefix, no display,
# no debug chatter).
get_filename_component(_siga_raiz "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_siga_raiz}/scripts/windows-wine.sh")
# Listing a test program's tests runs it: leave that to ctest, under Wine, not the build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
