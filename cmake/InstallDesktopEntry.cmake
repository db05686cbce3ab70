# Run at install time: fills the program's installed path into the desktop entry made at build time
# (VESPER_DESKTOP_TEMPLATE), writing VESPER_DESKTOP_ENTRY. A path with characters that desktop entries
# reserve is quoted as their argument rules say.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/vesper")
set(reserved "[] \t\"'\\\\><~|&;$*?#()`[]")
if(exec MATCHES "${reserved}")
  # Inside the quotes ", `, $ and \ take a backslash; the value's own escaping then doubles every one.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
file(READ "${VESPER_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@VESPER_EXEC@" "${exec}" entry "${entry}")
file(WRITE "${VESPER_DESKTOP_ENTRY}" "${entry}")
