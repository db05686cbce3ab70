# Checks that a program does not need, at exec, the libraries the platform loads by their first use:
# neither it nor any library it needs names them, as ldd lists them.
#   cmake -DPROGRAM=<executable> -P StartLibraries.cmake
set(lazy libsystemd.so.0 libxcb-cursor.so.0 libjpeg.so.62 libfontconfig.so.1 libexpat.so.1 libxkbcommon.so.0
  libxkbcommon-x11.so.0)
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE needed ERROR_VARIABLE failure RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT needed MATCHES "libc\\.so\\.6")
  message(FATAL_ERROR "ldd could not list what ${PROGRAM} needs: ${failure}")
endif()
foreach(soname IN LISTS lazy)
  string(FIND "${needed}" "${soname}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} needs ${soname} at exec; it is loaded by its first use:\n${needed}")
  endif()
endforeach()
