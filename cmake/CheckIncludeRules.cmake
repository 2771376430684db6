# The include rules of the layers, run on every build (src/CMakeLists.txt); a file that breaks one fails the
# build with the file and the include named.
#   1. Nothing outside a ui/ folder and apps/ includes a header of a ui/ folder (windows sit on top: only the
#      programs and other windows reach them; other subsystems open them through the form registry).
#   2. backoffice/documents/lines and backoffice/documents/payments (and their ui/) know no document: they
#      include nothing of another folder of backoffice/documents.
# Files of backoffice/documents above 800 lines and of src/ above 1,200 are listed as a warning.
# Run: cmake -DSOURCE_DIR=<repo>/src -P cmake/CheckIncludeRules.cmake
cmake_policy(SET CMP0007 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT _files)
set(_faults "")
set(_large "")
foreach(_f IN LISTS _files)
  string(REGEX MATCH "(^|/)ui/" _in_ui "${_f}")
  string(REGEX MATCH "^apps/" _in_apps "${_f}")
  set(_document_free FALSE)
  if(_f MATCHES "^backoffice/documents/(lines|payments)/")
    set(_document_free TRUE)
  endif()
  file(STRINGS ${SOURCE_DIR}/${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" _inc "${_line}")
    if(NOT _in_ui AND NOT _in_apps AND _inc MATCHES "(^|/)ui/")
      string(APPEND _faults "  ${_f}: includes the window header \"${_inc}\"\n")
    endif()
    if(_document_free AND _inc MATCHES "^backoffice/documents/"
       AND NOT _inc MATCHES "^backoffice/documents/(lines|payments)/")
      string(APPEND _faults "  ${_f}: line items and payments know no document, but it includes \"${_inc}\"\n")
    endif()
  endforeach()
  # Only files of more than 8,000 bytes can be that long (ten characters a line); only those are counted.
  file(SIZE ${SOURCE_DIR}/${_f} _bytes)
  set(_count 0)
  if(_bytes GREATER 8000)
    file(READ ${SOURCE_DIR}/${_f} _text)
    string(REGEX MATCHALL "\n" _newlines "${_text}")
    list(LENGTH _newlines _count)
  endif()
  if((_f MATCHES "^backoffice/documents/" AND _count GREATER 800) OR _count GREATER 1200)
    string(APPEND _large "  ${_f}: ${_count} lines\n")
  endif()
endforeach()
if(_large)
  message(WARNING "Files to split (backoffice/documents above 800 lines, src above 1,200):\n${_large}")
endif()
if(_faults)
  message(FATAL_ERROR "Include rules broken (cmake/CheckIncludeRules.cmake):\n${_faults}")
endif()
