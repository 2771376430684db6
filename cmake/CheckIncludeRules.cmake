# The include rules of the layers, run on every build (src/CMakeLists.txt); a file that breaks one fails the
# build with the file and the include named. Only src/ is read: tests/ and bench/ may include what they test.
#   1. The layers by rank (docs/architecture.md): a file includes only its own layer or a lower one, and the
#      subsystems of rank 4 reach each other only through shared/.
#   2. The floors inside pos/, issuer/, fiscal/ and backoffice/: a folder includes only lower floors (a folder
#      of the same floor is sideways and refused); a new folder there needs its floor in the table below.
#      The includes in kUpwardKept are the known exceptions, each with its reason.
#   3. Nothing outside a ui/ folder and apps/ includes a header of a ui/ folder (windows sit on top: only the
#      programs and other windows reach them; other subsystems open them through the form registry).
#   4. backoffice/documents/lines and backoffice/documents/payments (and their ui/) know no document: they
#      include nothing of another folder of backoffice/documents.
#   5. A file of more than 800 lines that is not in kLongFiles fails (split it by responsibility); the files
#      listed there are only warned about, and each fails when it grows past the length it is listed with.
#   6. What the build declares gives the order at every folder depth: the header a file includes belongs to a
#      target (the target whose SOURCES name it or its same-named .cpp; else the one target of the nearest
#      folder that declares targets), and that target is the includer's own or in the closure of its LIBS.
#      A header in a folder of several targets that none of them names fails: list it in its target's SOURCES.
#   7. A header of the project is included as "area/folder/file.h" from src/: never <area/...>, never with
#      ../ or ./, never relative to the includer's folder with a sub-folder.
#   8. Reading no file at all fails (a wrong SOURCE_DIR must not pass as a clean tree).
# Run: cmake -DSOURCE_DIR=<repo>/src -DTARGETS=<build>/declared_targets.cmake [-DSTAMP=<file>] -P cmake/CheckIncludeRules.cmake
#   TARGETS holds one tavil_declared(<name> DIR <folder under src> SOURCES ... LIBS ...) per target, written by
#   tavil_include_check (cmake/TavilTargets.cmake); a relative SOURCE_DIR or TARGETS is taken from the current
#   folder. STAMP, when given, is written when every rule holds.
cmake_policy(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
if(NOT TARGETS)
  message(FATAL_ERROR "TARGETS not given (the targets the build declares, written by tavil_include_check)")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
get_filename_component(TARGETS "${TARGETS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "Include rules: the source folder ${SOURCE_DIR} does not exist")
endif()

# Rule 1: the layer ranks.
set(kLayers platform=1 shared=2 fiscal=3 backoffice=4 pos=4 issuer=4 apps=5)
# Rule 2: the floors of each subsystem's folders, bottom up.
set(kFloors_pos station=1 sale_data=1 sat=2 contingency=2 nfce=3 shift=4 settings=5 payments=6 documents=7 sale=8)
set(kFloors_issuer desacordo=1 list=1 main=1 settings=1 actions=2 events=2 ui=3)
set(kFloors_fiscal enums=1 paf=1 dfe=2 consultas=3 nfe=3 webservices=4 certificates=5 gnre=5 issuing=5 danfe=6
                   cte=7 gnre_venda=7)
set(kFloors_backoffice dashboard=1 invoice_layout=1 settings=1 sharing=1 labels=2 browse=3 reports=4
                       registrations=5 documents=6 consignment=7 document_actions=7 finance=7 main=8)
# Includes that run up a floor and stay, as "file>included folder/" pairs.
#   The cloning of an issued sale makes a new sale from it: a sale import, kept beside the issued sales' actions.
set(kUpwardKept "pos/documents/actions/clonagem.cpp>pos/sale/recording/")
# Rule 5: the files over 800 lines when the rule came, each with the most lines it may have (its length when it was
# capped; lower it when the file shrinks); each is to be split when it is next changed at length.
set(kLongFiles
    backoffice/browse/ui/browse_form.cpp=903
    backoffice/browse/ui/browse_opening_form.cpp=931
    backoffice/main/ui/main_window.cpp=806
    backoffice/registrations/restaurant/questions/ui/question_forms.cpp=946
    backoffice/registrations/restaurant/ui/restaurant_tab_widget.cpp=863
    backoffice/registrations/taxdata/ui/taxdata_forms.cpp=1015
    backoffice/reports/registrations/movement_report.cpp=918
    backoffice/sharing/ui/config_central_window.cpp=824
    issuer/ui/form_eventos_nfe.cpp=835)

# The value of KEY in a list of KEY=VALUE pairs, or "" in OUT.
function(_rank_of list key out)
  set(_value "")
  foreach(_pair IN LISTS ${list})
    if(_pair MATCHES "^${key}=([0-9]+)$")
      set(_value ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT _files)
# Rule 8.
list(LENGTH _files _file_count)
if(_file_count EQUAL 0)
  message(FATAL_ERROR "Include rules: no .h or .cpp file read under ${SOURCE_DIR}")
endif()
set(_faults "")
set(_large "")

# Rule 6: the declared targets. _dir_<folder> lists the targets a folder declares, _named_<file> the targets whose
# SOURCES name the file, _libs_<target> its LIBS (the project's targets among them only).
set(_declared_names "")
macro(tavil_declared name)
  cmake_parse_arguments(_D "" "DIR" "SOURCES;LIBS" ${ARGN})
  list(APPEND _declared_names ${name})
  set(_is_target_${name} TRUE)
  set(_folder_of_${name} "${_D_DIR}")
  list(APPEND _dir_${_D_DIR} ${name})
  set(_declared_libs_${name} ${_D_LIBS})
  foreach(_s IN LISTS _D_SOURCES)
    list(APPEND _named_${_s} ${name})
  endforeach()
endmacro()
include(${TARGETS})
foreach(_t IN LISTS _declared_names)
  set(_libs_${_t} "")
  foreach(_l IN LISTS _declared_libs_${_t})
    if(_is_target_${_l})
      list(APPEND _libs_${_t} ${_l})
    endif()
  endforeach()
endforeach()

# The closure of a target's LIBS into the global property _closure_<target> (a cycle, which the build refuses
# among shared libraries, ends the walk).
function(_closure_of target)
  get_property(_known GLOBAL PROPERTY _closure_${target} SET)
  if(_known)
    return()
  endif()
  set_property(GLOBAL PROPERTY _closure_${target} "")
  set(_all "")
  foreach(_l IN LISTS _libs_${target})
    _closure_of(${_l})
    get_property(_below GLOBAL PROPERTY _closure_${_l})
    list(APPEND _all ${_l} ${_below})
  endforeach()
  list(REMOVE_DUPLICATES _all)
  set_property(GLOBAL PROPERTY _closure_${target} "${_all}")
endfunction()
foreach(_t IN LISTS _declared_names)
  _closure_of(${_t})
  get_property(_closure GLOBAL PROPERTY _closure_${_t})
  foreach(_l IN LISTS _closure)
    set(_reaches_${_t}/${_l} TRUE)
  endforeach()
endforeach()

# The targets a file of src/ belongs to, in OUT (empty: none declared; "?<folder>": a folder of several targets
# where none names the file).
function(_owners_of file out)
  if(DEFINED _named_${file})
    set(${out} ${_named_${file}} PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "\\.(h|inc)$" ".cpp" _source "${file}")
  if(DEFINED _named_${_source})
    set(${out} ${_named_${_source}} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(_dir "${file}" DIRECTORY)
  while(TRUE)
    if(DEFINED _dir_${_dir})
      list(LENGTH _dir_${_dir} _n)
      if(_n EQUAL 1)
        set(${out} ${_dir_${_dir}} PARENT_SCOPE)
      else()
        set(${out} "?${_dir}" PARENT_SCOPE)
      endif()
      return()
    endif()
    if(_dir STREQUAL "")
      break()
    endif()
    get_filename_component(_dir "${_dir}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()
foreach(_f IN LISTS _files)
  string(REGEX MATCH "(^|/)ui/" _in_ui "${_f}")
  string(REGEX MATCH "^apps/" _in_apps "${_f}")
  set(_document_free FALSE)
  if(_f MATCHES "^backoffice/documents/(lines|payments)/")
    set(_document_free TRUE)
  endif()
  string(REGEX MATCH "^[^/]+" _layer "${_f}")
  _rank_of(kLayers "${_layer}" _layer_rank)
  set(_folder "")
  if(_f MATCHES "^[^/]+/([^/]+)/")
    set(_folder ${CMAKE_MATCH_1})
  endif()
  set(_folder_rank "")
  if(_folder AND DEFINED kFloors_${_layer})
    _rank_of(kFloors_${_layer} "${_folder}" _folder_rank)
    if(_folder_rank STREQUAL "")
      string(APPEND _faults "  ${_f}: the folder ${_layer}/${_folder}/ has no floor in cmake/CheckIncludeRules.cmake\n")
    endif()
  endif()
  _owners_of("${_f}" _own)
  get_filename_component(_here "${_f}" DIRECTORY)
  if(_own STREQUAL "")
    string(APPEND _faults "  ${_f}: belongs to no target (no CMakeLists.txt above it declares one)\n")
  elseif(_own MATCHES "^\\?(.*)$")
    string(APPEND _faults "  ${_f}: ${CMAKE_MATCH_1}/ declares several targets and none names it: list it in the SOURCES of its own\n")
    set(_own "")
  endif()
  # Rule 7: the project's headers through angle brackets.
  file(STRINGS ${SOURCE_DIR}/${_f} _angled REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(_line IN LISTS _angled)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*$" "\\1" _inc "${_line}")
    string(REGEX MATCH "^[^/]+" _inc_top "${_inc}")
    if(_inc MATCHES "/" AND (EXISTS ${SOURCE_DIR}/${_inc} OR DEFINED _dir_${_inc_top}
                             OR _inc_top MATCHES "^(platform|shared|fiscal|backoffice|pos|issuer|apps)$"))
      string(APPEND _faults "  ${_f}: includes <${_inc}>: a header of the project is included as \"${_inc}\"\n")
    endif()
  endforeach()
  file(STRINGS ${SOURCE_DIR}/${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" _inc "${_line}")
    # Rule 7: the forms of the include; rule 6: the target of the included file.
    set(_target_file "")
    if(_inc MATCHES "(^|/)\\.\\.?/")
      string(APPEND _faults "  ${_f}: includes \"${_inc}\": a header is named from src/, without ../ or ./\n")
    elseif(EXISTS ${SOURCE_DIR}/${_here}/${_inc} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${_here}/${_inc} AND NOT _here STREQUAL "")
      if(_inc MATCHES "/")
        string(APPEND _faults "  ${_f}: includes \"${_inc}\" from its own folder down: name it from src/ (\"${_here}/${_inc}\")\n")
      endif()
      set(_target_file "${_here}/${_inc}")
    elseif(EXISTS ${SOURCE_DIR}/${_inc} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${_inc})
      set(_target_file "${_inc}")
    endif()
    if(_target_file AND _own)
      _owners_of("${_target_file}" _inc_own)
      if(_inc_own MATCHES "^\\?(.*)$")
        string(APPEND _faults "  ${_f}: includes \"${_inc}\", which no target of ${CMAKE_MATCH_1}/ names: list it in the SOURCES of its own\n")
      elseif(NOT _inc_own STREQUAL "")
        foreach(_t IN LISTS _own)
          set(_linked FALSE)
          foreach(_o IN LISTS _inc_own)
            if(_o STREQUAL _t OR _reaches_${_t}/${_o})
              set(_linked TRUE)
            endif()
          endforeach()
          if(NOT _linked)
            list(GET _inc_own 0 _o)
            string(APPEND _faults "  ${_f}: includes \"${_inc}\" of ${_o}, which ${_t} does not link (LIBS in ${_folder_of_${_t}}/CMakeLists.txt, directly or below)\n")
          endif()
        endforeach()
      endif()
    endif()
    string(REGEX MATCH "^[^/]+" _inc_layer "${_inc}")
    _rank_of(kLayers "${_inc_layer}" _inc_rank)
    if(NOT _layer_rank STREQUAL "" AND NOT _inc_rank STREQUAL "" AND NOT _inc MATCHES "^[^/]+$")
      if(_inc_rank GREATER _layer_rank)
        string(APPEND _faults "  ${_f}: ${_layer}/ (layer ${_layer_rank}) includes \"${_inc}\" of a higher layer (${_inc_rank})\n")
      elseif(_inc_rank EQUAL _layer_rank AND NOT _inc_layer STREQUAL _layer)
        string(APPEND _faults "  ${_f}: ${_layer}/ reaches ${_inc_layer}/ only through shared/, but it includes \"${_inc}\"\n")
      endif()
    endif()
    if(NOT _folder_rank STREQUAL "" AND _inc_layer STREQUAL _layer AND _inc MATCHES "^[^/]+/([^/]+)/")
      set(_inc_folder ${CMAKE_MATCH_1})
      _rank_of(kFloors_${_layer} "${_inc_folder}" _inc_floor)
      if(NOT _inc_folder STREQUAL _folder AND NOT _inc_floor STREQUAL "")
        set(_kept FALSE)
        foreach(_pair IN LISTS kUpwardKept)
          string(REPLACE ">" ";" _pair "${_pair}")
          list(GET _pair 0 _from)
          list(GET _pair 1 _to)
          string(FIND "${_inc}" "${_to}" _at)
          if(_from STREQUAL _f AND _at EQUAL 0)
            set(_kept TRUE)
          endif()
        endforeach()
        if(_kept)
        elseif(_inc_floor GREATER _folder_rank)
          string(APPEND _faults "  ${_f}: ${_layer}/${_folder}/ (floor ${_folder_rank}) includes \"${_inc}\" of a higher floor (${_inc_floor})\n")
        elseif(_inc_floor EQUAL _folder_rank)
          string(APPEND _faults "  ${_f}: ${_layer}/${_folder}/ includes \"${_inc}\" of ${_layer}/${_inc_folder}/ on its own floor (${_inc_floor}): sideways\n")
        endif()
      endif()
    endif()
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
  if(_count GREATER 800)
    _rank_of(kLongFiles "${_f}" _cap)
    if(_cap STREQUAL "")
      string(APPEND _faults "  ${_f}: ${_count} lines; a file stays under 800 lines (split it by responsibility)\n")
    elseif(_count GREATER _cap)
      string(APPEND _faults "  ${_f}: ${_count} lines, more than the ${_cap} it is listed with; it may only shrink (split it by responsibility)\n")
    else()
      string(APPEND _large "  ${_f}: ${_count} lines\n")
    endif()
  endif()
endforeach()
if(_large)
  message(WARNING "Files to split (above 800 lines):\n${_large}")
endif()
if(_faults)
  message(FATAL_ERROR "Include rules broken (cmake/CheckIncludeRules.cmake):\n${_faults}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "${_file_count} files\n")
endif()
