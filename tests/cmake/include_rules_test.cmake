# Runs the include check on small trees, one case each, and on the project's src/.
# Each case: a name, the file written, what it includes, and the fault text expected (empty: it passes).
# The cases of the layers and floors declare one target for the whole tree; the cases of what the build declares
# write the targets of their tree. Two cases build a small project on cmake/TavilTargets.cmake.
cmake_policy(VERSION 3.25)

# The targets of a fixture tree when a case names none: one for the whole tree.
set(kOneTarget "tavil_declared(fixture DIR \"\" SOURCES LIBS)\n")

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
  file(WRITE ${WORK_DIR}/${case}.targets "${kOneTarget}")
  run_check(${case} ${_root} "${expected}")
endfunction()

# Writes a tree for CASE from "path:line|line|..." entries (each line written as it is, "@" standing for ";",
# which would split the entry) and the targets it
# declares (TARGETS, tavil_declared lines), then runs the check on it.
function(tree_case case expected)
  cmake_parse_arguments(ARG "" "" "FILES;TARGETS" ${ARGN})
  set(_root ${WORK_DIR}/${case})
  file(REMOVE_RECURSE ${_root})
  foreach(_entry IN LISTS ARG_FILES)
    string(FIND "${_entry}" ":" _colon)
    string(SUBSTRING "${_entry}" 0 ${_colon} _path)
    math(EXPR _from "${_colon} + 1")
    string(SUBSTRING "${_entry}" ${_from} -1 _lines)
    string(REPLACE "|" "\n" _lines "${_lines}")
    string(ASCII 59 _semicolon)
    string(REPLACE "@" "${_semicolon}" _lines "${_lines}")
    file(WRITE ${_root}/${_path} "${_lines}\n")
  endforeach()
  string(REPLACE ";" "\n" _targets "${ARG_TARGETS}")
  file(WRITE ${WORK_DIR}/${case}.targets "${_targets}\n")
  run_check(${case} ${_root} "${expected}")
endfunction()

# Runs the check on ROOT with the targets written beside it; ARGN: the folder it runs in (the paths are then
# given relative to it).
function(run_check case root expected)
  set(_source ${root})
  set(_targets ${WORK_DIR}/${case}.targets)
  set(_in ${WORK_DIR})
  if(ARGN)
    set(_in ${ARGN})
    file(RELATIVE_PATH _source ${_in} ${root})
    file(RELATIVE_PATH _targets ${_in} ${_targets})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_source} -DTARGETS=${_targets} -P ${CHECK}
                  WORKING_DIRECTORY ${_in}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  expect(${case} "${_rc}" "${_err}" "${expected}")
endfunction()

# Records a failure unless RC and OUTPUT are as EXPECTED (empty: success; else a failure whose output holds it).
function(expect case rc output expected)
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      set_property(GLOBAL APPEND_STRING PROPERTY include_rules_failures
                   "${case}: the check failed where it should pass:\n${output}\n")
    endif()
    return()
  endif()
  string(FIND "${output}" "${expected}" _at)
  if(rc EQUAL 0 OR _at EQUAL -1)
    set_property(GLOBAL APPEND_STRING PROPERTY include_rules_failures
                 "${case}: expected a failure with \"${expected}\", got (${rc}):\n${output}\n")
  endif()
endfunction()

# Upward includes inside each subsystem.
check_case(pos_upward pos/station/pdv.cpp
  "pos/station/ (floor 2) includes \"pos/sale/recording/gravacao_venda.h\" of a higher floor (9)"
  pos/sale/recording/gravacao_venda.h)
check_case(fiscal_upward fiscal/enums/tipos.cpp
  "fiscal/enums/ (floor 1) includes \"fiscal/nfe/nfe.h\" of a higher floor (3)" fiscal/nfe/nfe.h)
check_case(issuer_upward issuer/list/lista.cpp
  "issuer/list/ (floor 1) includes \"issuer/actions/acoes.h\" of a higher floor (2)" issuer/actions/acoes.h)
check_case(backoffice_upward backoffice/browse/ui/browse_wallet_menus.cpp
  "backoffice/browse/ (floor 3) includes \"backoffice/finance/boleto/billing/argumentos_boleto.h\" of a higher floor (7)"
  backoffice/finance/boleto/billing/argumentos_boleto.h)
# The same includes downward pass; a kept exception passes.
check_case(pos_downward pos/sale/recording/gravacao_venda.cpp "" pos/station/pdv.h pos/nfce/impostos_produto.h)
check_case(backoffice_downward backoffice/finance/receivables/ui/form.cpp "" backoffice/browse/browse_wallets.h)
check_case(pos_kept pos/documents/actions/clonagem.cpp "" pos/sale/recording/gravacao_venda.h)
# Sideways on one floor, a folder with no floor.
check_case(pos_sideways pos/sat/sat.cpp "includes \"pos/contingency/contingencia.h\" of pos/contingency/ on its own floor (3): sideways"
  pos/contingency/contingencia.h)
check_case(pos_no_floor pos/loyalty/points.cpp "the folder pos/loyalty/ has no floor" pos/station/pdv.h)
# The floors inside the sale: a lower folder of the sale including its screens, the sale's own files including
# its recording, two folders of one floor, and the screens on everything below them; a folder with no floor.
check_case(sale_upward_to_screen pos/sale/entry/sale_items.cpp
  "pos/sale/entry/ (floor 4) includes \"pos/sale/ui/entry/sale_entry_screen.h\" of a higher floor (6)"
  pos/sale/ui/entry/sale_entry_screen.h)
check_case(sale_root_upward pos/sale/product_lookup.cpp
  "pos/sale/ (floor 1) includes \"pos/sale/recording/gravacao_venda.h\" of a higher floor (2)"
  pos/sale/recording/gravacao_venda.h)
check_case(sale_sideways pos/sale/imports/kit_import.cpp
  "pos/sale/imports/ includes \"pos/sale/closing/closing_payments.h\" of pos/sale/closing/ on its own floor (5): sideways"
  pos/sale/closing/closing_payments.h)
check_case(sale_screens_down pos/sale/ui/entry/sale_entry_screen.cpp "" pos/sale/ui/main_screen.h
  pos/sale/ui/closing/closing_hub_form.h pos/sale/entry/sale_items.h pos/sale/closing/closing_payments.h
  pos/sale/imports/kit_import.h pos/sale/recording/gravacao_venda.h pos/sale/product_lookup.h pos/station/pdv.h)
check_case(sale_no_floor pos/sale/loyalty/points.cpp "the folder pos/sale/loyalty/ has no floor" pos/sale/product_lookup.h)
# The floors inside the sale's screens: the closing hub or the sale screen reaching up into the sale entry, the
# closing sequence's parts reaching up as the hub would, the hub and the import windows side by side; the sale
# entry on everything below it; a screen folder with no floor.
check_case(sale_ui_upward pos/sale/ui/closing/closing_hub_form.cpp
  "pos/sale/ui/closing/ (floor 2) includes \"pos/sale/ui/entry/sale_entry_screen.h\" of a higher floor (3)"
  pos/sale/ui/entry/sale_entry_screen.h)
check_case(sale_ui_root_upward pos/sale/ui/main_screen.cpp
  "pos/sale/ui/ (floor 1) includes \"pos/sale/ui/closing/closing_hub_form.h\" of a higher floor (2)"
  pos/sale/ui/closing/closing_hub_form.h)
check_case(sale_ui_sequence_upward pos/sale/ui/closing/sequence/hub_confirmation.cpp
  "pos/sale/ui/closing/ (floor 2) includes \"pos/sale/ui/entry/sale_entry_closing_screen.h\" of a higher floor (3)"
  pos/sale/ui/entry/sale_entry_closing_screen.h)
check_case(sale_ui_sideways pos/sale/ui/imports/order_import_form.cpp
  "pos/sale/ui/imports/ includes \"pos/sale/ui/closing/closing_hub_form.h\" of pos/sale/ui/closing/ on its own floor (2): sideways"
  pos/sale/ui/closing/closing_hub_form.h)
check_case(sale_ui_entry_down pos/sale/ui/entry/sale_entry_closing.cpp "" pos/sale/ui/main_screen.h
  pos/sale/ui/closing/closing_hub_form.h pos/sale/ui/closing/sequence/hub_confirmation.h
  pos/sale/ui/imports/order_import_form.h pos/sale/ui/entry/sale_entry_screen.h)
check_case(sale_ui_no_floor pos/sale/ui/loyalty/points_form.cpp "the folder pos/sale/ui/loyalty/ has no floor"
  pos/sale/ui/main_screen.h)
# The layers: upward, and subsystems only through shared/.
check_case(layer_upward shared/routines/db/x.cpp "shared/ (layer 2) includes \"pos/station/pdv.h\" of a higher layer (4)"
  pos/station/pdv.h)
check_case(layer_sideways pos/sale/x.cpp "pos/ reaches backoffice/ only through shared/, but it includes \"backoffice/browse/browse_wallets.h\""
  backoffice/browse/browse_wallets.h)
check_case(layer_down apps/tavilcfe/main.cpp "" pos/sale/ui/main_screen.h backoffice/main/ui/main_window.h)
# shared/ and platform/ stand on floors too: the routines below the other folders of shared/, the raw print
# jobs below the device ports and the receipt printer on them; sideways and a folder with no floor fail.
check_case(shared_upward shared/routines/business/x.cpp
  "shared/routines/ (floor 1) includes \"shared/persistence/schema/tabela.h\" of a higher floor (2)"
  shared/persistence/schema/tabela.h)
check_case(shared_sideways shared/spc/x.cpp
  "includes \"shared/xml_copy/copia_xml.h\" of shared/xml_copy/ on its own floor (2): sideways" shared/xml_copy/copia_xml.h)
check_case(shared_no_floor shared/loyalty/points.cpp "the folder shared/loyalty/ has no floor" shared/routines/db/db.h)
check_case(platform_upward platform/print/x.cpp
  "platform/print/ (floor 2) includes \"platform/device/posprinter/pos_printer.h\" of a higher floor (3)"
  platform/device/posprinter/pos_printer.h)
check_case(platform_core_upward platform/core/x.cpp
  "platform/core/ (floor 1) includes \"platform/db/connection.h\" of a higher floor (3)" platform/db/connection.h)
check_case(shared_platform_down shared/spc/x.cpp "" shared/routines/db/db.h platform/device/posprinter/pos_printer.h)
check_case(platform_down platform/device/posprinter/x.cpp "" platform/device/device.h platform/print/raw_print.h
  platform/core/currency.h)
# A window header below a window.
check_case(window_header pos/sale/x.cpp "includes the window header \"pos/sale/ui/main_screen.h\"" pos/sale/ui/main_screen.h)

# A new file over 800 lines fails; a listed one only warns up to the length it is listed with, and fails past it.
string(REPEAT "int x; // a line of more than ten characters\n" 801 _long)
string(REPEAT "int x; // a line of more than ten characters\n" 918 _at_cap)
string(REPEAT "int x; // a line of more than ten characters\n" 919 _past_cap)
foreach(_case new_long_file listed_long_file listed_at_cap listed_past_cap)
  set(_root ${WORK_DIR}/${_case})
  file(REMOVE_RECURSE ${_root})
  file(WRITE ${WORK_DIR}/${_case}.targets "${kOneTarget}")
  if(_case STREQUAL new_long_file)
    file(WRITE ${_root}/pos/sale/long_file.cpp "${_long}")
    run_check(${_case} ${_root} "pos/sale/long_file.cpp: 801 lines; a file stays under 800 lines")
  elseif(_case STREQUAL listed_long_file)
    file(WRITE ${_root}/backoffice/reports/registrations/movement_report.cpp "${_long}")
    run_check(${_case} ${_root} "")
  elseif(_case STREQUAL listed_at_cap)
    file(WRITE ${_root}/backoffice/reports/registrations/movement_report.cpp "${_at_cap}")
    run_check(${_case} ${_root} "")
  else()
    file(WRITE ${_root}/backoffice/reports/registrations/movement_report.cpp "${_past_cap}")
    run_check(${_case} ${_root} "backoffice/reports/registrations/movement_report.cpp: 919 lines, more than the 918 it is listed with")
  endif()
endforeach()

# What the build declares, at every folder depth: the sale below its recording, the recording on the sale, the
# closing on the recording (and through it on the sale), and shared/'s database routines below its windows.
set(kSaleTargets
  "tavil_declared(pos_sale DIR \"pos/sale\" SOURCES pos/sale/sale.cpp LIBS Qt6::Core)"
  "tavil_declared(pos_sale_recording DIR \"pos/sale/recording\" SOURCES pos/sale/recording/writer.cpp LIBS pos_sale platform_core)"
  "tavil_declared(pos_sale_closing DIR \"pos/sale/closing\" SOURCES pos/sale/closing/closing.cpp pos/sale/closing/sub/steps.cpp LIBS pos_sale_recording)"
  "tavil_declared(shared_routines_db DIR \"shared/routines/db\" SOURCES shared/routines/db/db.cpp LIBS)"
  "tavil_declared(shared_routines_ui DIR \"shared/routines/ui\" SOURCES shared/routines/ui/forms.cpp LIBS shared_routines_db)")
set(kSaleFiles
  "pos/sale/sale.h:struct Sale {}@"
  "pos/sale/recording/writer.h:#include \"pos/sale/sale.h\""
  "pos/sale/closing/closing.h:struct Closing {}@"
  "pos/sale/closing/sub/steps.h:struct Steps {}@"
  "shared/routines/db/db.h:struct Db {}@"
  "shared/routines/ui/forms.h:#include \"shared/routines/db/db.h\"")
tree_case(declared_down "" TARGETS ${kSaleTargets} FILES ${kSaleFiles}
  "pos/sale/closing/closing.cpp:#include \"pos/sale/recording/writer.h\"|#include \"pos/sale/sale.h\"|#include \"pos/sale/closing/sub/steps.h\"")
tree_case(declared_second_level_up
  "pos/sale/sale.cpp: includes \"pos/sale/recording/writer.h\" of pos_sale_recording, which pos_sale does not link"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/sale/sale.cpp:#include \"pos/sale/recording/writer.h\"")
tree_case(declared_third_level_up
  "pos/sale/recording/writer.cpp: includes \"pos/sale/closing/sub/steps.h\" of pos_sale_closing, which pos_sale_recording does not link"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/sale/recording/writer.cpp:#include \"pos/sale/closing/sub/steps.h\"")
tree_case(declared_shared_up
  "shared/routines/db/db.cpp: includes \"shared/routines/ui/forms.h\" of shared_routines_ui, which shared_routines_db does not link"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "shared/routines/db/db.cpp:#include \"shared/routines/ui/forms.h\"")
# A header of a folder with several targets that none names; named, it passes.
tree_case(declared_unnamed_header "pos/sale/types.h: pos/sale/ declares several targets and none names it"
  TARGETS ${kSaleTargets} "tavil_declared(pos_sale_extra DIR \"pos/sale\" SOURCES pos/sale/extra.cpp LIBS)"
  FILES ${kSaleFiles} "pos/sale/types.h:struct Types {}@" "pos/sale/sale.cpp:#include \"pos/sale/types.h\"")
tree_case(declared_named_header ""
  TARGETS ${kSaleTargets} "tavil_declared(pos_sale_extra DIR \"pos/sale\" SOURCES pos/sale/extra.cpp pos/sale/types.h LIBS)"
  FILES ${kSaleFiles} "pos/sale/types.h:struct Types {}@" "pos/sale/extra.cpp:#include \"pos/sale/types.h\"")
# A file no target's folder holds.
tree_case(declared_no_target "pos/loose.cpp: belongs to no target"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/loose.cpp:int loose@")

# The forms of an include: angle brackets, ../ and ./, and a sub-folder named from the includer's folder.
tree_case(form_angled "pos/sale/recording/writer.cpp: includes <pos/sale/sale.h>: a header of the project is included as \"pos/sale/sale.h\""
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/sale/recording/writer.cpp:#include <pos/sale/sale.h>|#include <QString>")
tree_case(form_parent "pos/sale/recording/writer.cpp: includes \"../sale.h\": a header is named from src/, without ../ or ./"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/sale/recording/writer.cpp:#include \"../sale.h\"")
tree_case(form_dot "pos/sale/recording/writer.cpp: includes \"./writer.h\": a header is named from src/"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/sale/recording/writer.cpp:#include \"./writer.h\"")
tree_case(form_subfolder "pos/sale/closing/closing.cpp: includes \"sub/steps.h\" from its own folder down: name it from src/"
  TARGETS ${kSaleTargets} FILES ${kSaleFiles} "pos/sale/closing/closing.cpp:#include \"sub/steps.h\"")
# A header of its own folder by its bare name is still checked against what the target links.
tree_case(form_bare_name "pos/sale/types.cpp: includes \"sale.h\" of pos_sale, which pos_sale_types does not link"
  TARGETS ${kSaleTargets} "tavil_declared(pos_sale_types DIR \"pos/sale\" SOURCES pos/sale/types.cpp pos/sale/types.h LIBS)"
  FILES ${kSaleFiles} "pos/sale/types.cpp:#include \"sale.h\"")

# A relative source folder is read from the folder the check runs in (a broken tree still fails); a folder
# with no source fails rather than passing as clean.
tree_case(relative_source "" TARGETS ${kSaleTargets} FILES ${kSaleFiles})
file(WRITE ${WORK_DIR}/relative_source/pos/sale/sale.cpp "#include \"pos/sale/recording/writer.h\"\n")
run_check(relative_source ${WORK_DIR}/relative_source
  "pos/sale/sale.cpp: includes \"pos/sale/recording/writer.h\"" ${WORK_DIR})
file(REMOVE_RECURSE ${WORK_DIR}/no_sources)
file(WRITE ${WORK_DIR}/no_sources/README.txt "no source here\n")
file(WRITE ${WORK_DIR}/no_sources.targets "${kOneTarget}")
run_check(no_sources ${WORK_DIR}/no_sources "no .h or .cpp file read under")
run_check(no_sources_relative ${WORK_DIR}/no_sources "no .h or .cpp file read under" ${WORK_DIR})

# Two small projects on cmake/TavilTargets.cmake, built as the README's commands build: a library calling into
# one it does not link fails its own link; building only a program (as `make run` and `make bench` do) runs the
# check, which fails on a program's include of a library it does not link, and passes once it links it.
function(write_project root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(IncludeRulesFixture LANGUAGES CXX)
set(TAVIL_PRECOMPILED_HEADERS OFF)
list(APPEND CMAKE_MODULE_PATH ${REPO_DIR}/cmake)
include(TavilTargets)
add_library(shared_routines_system_stamp OBJECT stamp.cpp)
tavil_add_subdirectories()
")
  file(WRITE ${root}/stamp.cpp "int stamp = 1;\n")
  file(WRITE ${root}/src/CMakeLists.txt "tavil_add_subdirectories()\ntavil_include_check(\${CMAKE_CURRENT_SOURCE_DIR})\n")
  foreach(_entry IN LISTS ARGN)
    string(FIND "${_entry}" ":" _colon)
    string(SUBSTRING "${_entry}" 0 ${_colon} _path)
    math(EXPR _from "${_colon} + 1")
    string(SUBSTRING "${_entry}" ${_from} -1 _lines)
    string(REPLACE "|" "\n" _lines "${_lines}")
    string(ASCII 59 _semicolon)
    string(REPLACE "@" "${_semicolon}" _lines "${_lines}")
    file(WRITE ${root}/${_path} "${_lines}\n")
  endforeach()
endfunction()

function(build_project case root target expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build -G ${GENERATOR}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    set_property(GLOBAL APPEND_STRING PROPERTY include_rules_failures "${case}: configuring failed:\n${_out}${_err}\n")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${root}/build --target ${target}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  expect(${case} "${_rc}" "${_out}${_err}" "${expected}")
endfunction()

set(kLowFiles
  "src/low/CMakeLists.txt:tavil_library(low SOURCES low.cpp)"
  "src/low/low.h:int low()@"
  "src/high/CMakeLists.txt:tavil_library(high SOURCES high.cpp LIBS low)"
  "src/high/high.h:int high()@"
  "src/high/high.cpp:#include \"high/high.h\"|#include \"low/low.h\"|int high() { return low() + 1@ }")
write_project(${WORK_DIR}/project_undefined ${kLowFiles}
  "src/low/low.cpp:int high()@|int low() { return high()@ }")
build_project(project_undefined ${WORK_DIR}/project_undefined low "undefined reference to `high()'")
write_project(${WORK_DIR}/project_program ${kLowFiles}
  "src/low/low.cpp:#include \"low/low.h\"|int low() { return 1@ }"
  "src/prog/CMakeLists.txt:tavil_executable(prog SOURCES main.cpp LIBS low)"
  "src/prog/main.cpp:#include \"high/high.h\"|#include \"low/low.h\"|int main() { return low()@ }")
build_project(project_program ${WORK_DIR}/project_program prog
  "prog/main.cpp: includes \"high/high.h\" of high, which prog does not link")
file(WRITE ${WORK_DIR}/project_program/src/prog/CMakeLists.txt "tavil_executable(prog SOURCES main.cpp LIBS high)\n")
build_project(project_program_linked ${WORK_DIR}/project_program prog "")

# The project's tree passes, with the targets its build declares.
set(_tree_targets ${WORK_DIR}/tree.targets)
configure_file(${DECLARED} ${_tree_targets} COPYONLY)
run_check(tree ${TREE} "")

get_property(_failures GLOBAL PROPERTY include_rules_failures)
if(_failures)
  message(FATAL_ERROR "${_failures}")
endif()
message(STATUS "include rules: every case as expected")
