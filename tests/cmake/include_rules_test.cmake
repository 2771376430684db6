# Runs the include check on small trees, one case each, and on the project's src/.
# Each case: a name, the file written, what it includes, and the fault text expected (empty: it passes).
cmake_policy(SET CMP0007 NEW)

# Writes FILE (relative to a fresh tree for CASE) including the given headers, runs the check on that tree and
# compares with EXPECTED (a piece of the fault list; empty: the check passes).
function(check_case case file expected)
  set(_root ${WORK_DIR}/${case})
  file(REMOVE_RECURSE ${_root})
  set(_text "")
  foreach(_inc IN LISTS ARGN)
    string(APPEND _text "#include \"${_inc}\"\n")
  endforeach()
  file(WRITE ${_root}/${file} "${_text}")
  run_check(${case} ${_root} "${expected}")
endfunction()

function(run_check case root expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(expected STREQUAL "")
    if(NOT _rc EQUAL 0)
      set_property(GLOBAL APPEND_STRING PROPERTY include_rules_failures
                   "${case}: the check failed where it should pass:\n${_err}\n")
    endif()
    return()
  endif()
  string(FIND "${_err}" "${expected}" _at)
  if(_rc EQUAL 0 OR _at EQUAL -1)
    set_property(GLOBAL APPEND_STRING PROPERTY include_rules_failures
                 "${case}: expected a failure with \"${expected}\", got (${_rc}):\n${_err}\n")
  endif()
endfunction()

# Upward includes inside each subsystem.
check_case(pos_upward pos/station/pdv.cpp
  "pos/station/ (floor 1) includes \"pos/sale/recording/nfce_gravacao.h\" of a higher floor (8)"
  pos/sale/recording/nfce_gravacao.h)
check_case(fiscal_upward fiscal/enums/tipos.cpp
  "fiscal/enums/ (floor 1) includes \"fiscal/nfe/nfe.h\" of a higher floor (3)" fiscal/nfe/nfe.h)
check_case(issuer_upward issuer/list/lista.cpp
  "issuer/list/ (floor 1) includes \"issuer/actions/acoes.h\" of a higher floor (2)" issuer/actions/acoes.h)
check_case(backoffice_upward backoffice/browse/ui/browse_wallet_menus.cpp
  "backoffice/browse/ (floor 3) includes \"backoffice/finance/boleto/billing/argumentos_boleto.h\" of a higher floor (7)"
  backoffice/finance/boleto/billing/argumentos_boleto.h)
# The same includes downward pass; a kept exception passes.
check_case(pos_downward pos/sale/recording/nfce_gravacao.cpp "" pos/station/pdv.h pos/nfce/impostos_produto.h)
check_case(backoffice_downward backoffice/finance/receivables/ui/form.cpp "" backoffice/browse/browse_wallets.h)
check_case(pos_kept pos/documents/actions/clonagem.cpp "" pos/sale/recording/nfce_gravacao.h)
# Sideways on one floor, a folder with no floor.
check_case(pos_sideways pos/sat/sat.cpp "includes \"pos/contingency/contingencia.h\" of pos/contingency/ on its own floor (2): sideways"
  pos/contingency/contingencia.h)
check_case(pos_no_floor pos/loyalty/points.cpp "the folder pos/loyalty/ has no floor" pos/station/pdv.h)
# The layers: upward, and subsystems only through shared/.
check_case(layer_upward shared/routines/db/x.cpp "shared/ (layer 2) includes \"pos/station/pdv.h\" of a higher layer (4)"
  pos/station/pdv.h)
check_case(layer_sideways pos/sale/x.cpp "pos/ reaches backoffice/ only through shared/, but it includes \"backoffice/browse/browse_wallets.h\""
  backoffice/browse/browse_wallets.h)
check_case(layer_down apps/tavilcfe/main.cpp "" pos/sale/ui/main_screen.h backoffice/main/ui/main_window.h)
# A window header below a window.
check_case(window_header pos/sale/x.cpp "includes the window header \"pos/sale/ui/main_screen.h\"" pos/sale/ui/main_screen.h)

# A new file over 800 lines fails; a listed one only warns.
foreach(_case new_long_file listed_long_file)
  set(_root ${WORK_DIR}/${_case})
  file(REMOVE_RECURSE ${_root})
  string(REPEAT "int x; // a line of more than ten characters\n" 801 _long)
  if(_case STREQUAL new_long_file)
    file(WRITE ${_root}/pos/sale/long_file.cpp "${_long}")
    run_check(${_case} ${_root} "pos/sale/long_file.cpp: 801 lines; a file stays under 800 lines")
  else()
    file(WRITE ${_root}/fiscal/issuing/gera_nfe.cpp "${_long}")
    run_check(${_case} ${_root} "")
  endif()
endforeach()

# The project's tree passes.
run_check(tree ${TREE} "")

get_property(_failures GLOBAL PROPERTY include_rules_failures)
if(_failures)
  message(FATAL_ERROR "${_failures}")
endif()
message(STATUS "include rules: every case as expected")
