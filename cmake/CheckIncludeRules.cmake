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
#      listed there are only warned about.
# Run: cmake -DSOURCE_DIR=<repo>/src -P cmake/CheckIncludeRules.cmake
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0057 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()

# Rule 1: the layer ranks.
set(kLayers platform=1 shared=2 fiscal=3 backoffice=4 pos=4 issuer=4 apps=5)
# Rule 2: the floors of each subsystem's folders, bottom up.
set(kFloors_pos station=1 sat=2 contingency=2 nfce=3 shift=4 settings=5 payments=6 documents=7 sale=8)
set(kFloors_issuer desacordo=1 list=1 main=1 settings=1 actions=2 events=2 ui=3)
set(kFloors_fiscal enums=1 paf=1 dfe=2 consultas=3 nfe=3 webservices=4 certificates=5 gnre=5 issuing=5 danfe=6
                   cte=7 gnre_venda=7)
set(kFloors_backoffice dashboard=1 invoice_layout=1 settings=1 sharing=1 labels=2 browse=3 reports=4
                       registrations=5 documents=6 consignment=7 document_actions=7 finance=7 main=8)
# Includes that run up a floor and stay, as "file>included folder/" pairs.
#   The cloning of an issued sale makes a new sale from it: a sale import, kept beside the issued sales' actions.
set(kUpwardKept "pos/documents/actions/clonagem.cpp>pos/sale/recording/")
# Rule 5: the files over 800 lines when the rule came; each is to be split when it is next changed at length.
set(kLongFiles
    backoffice/browse/ui/browse_form.cpp
    backoffice/browse/ui/browse_opening_form.cpp
    backoffice/main/ui/main_window.cpp
    backoffice/registrations/products/product_writer.cpp
    backoffice/registrations/restaurant/questions/ui/question_forms.cpp
    backoffice/registrations/restaurant/ui/restaurant_tab_widget.cpp
    backoffice/registrations/taxdata/ui/taxdata_forms.cpp
    backoffice/reports/registrations/movement_report.cpp
    backoffice/sharing/ui/config_central_window.cpp
    fiscal/dfe/leitor.cpp
    fiscal/issuing/gera_nfe.cpp
    issuer/ui/form_eventos_nfe.cpp
    platform/dataset/client_dataset.cpp
    shared/routines/finance/cancela_nota_fiscal.cpp)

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
set(_faults "")
set(_large "")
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
  file(STRINGS ${SOURCE_DIR}/${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" _inc "${_line}")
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
    if(_f IN_LIST kLongFiles)
      string(APPEND _large "  ${_f}: ${_count} lines\n")
    else()
      string(APPEND _faults "  ${_f}: ${_count} lines; a file stays under 800 lines (split it by responsibility)\n")
    endif()
  endif()
endforeach()
if(_large)
  message(WARNING "Files to split (above 800 lines):\n${_large}")
endif()
if(_faults)
  message(FATAL_ERROR "Include rules broken (cmake/CheckIncludeRules.cmake):\n${_faults}")
endif()
