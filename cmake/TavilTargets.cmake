# Helpers shared by every folder: one folder is one library target.

set(_tavil_cmake_dir "${CMAKE_CURRENT_LIST_DIR}")

set(TAVIL_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# The shared folder (schemas, reference data) beside the repository; a build elsewhere names it.
set(TAVIL_SHARED_DIR "${PROJECT_SOURCE_DIR}/../shared" CACHE PATH "Folder of the shared schemas and reference data")

# The precompiled headers: the Qt and standard headers the sources include most, compiled once in two host
# targets (one for window targets, with Qt Widgets) and reused by every library, program and test binary
# (REUSE_FROM), so each is parsed once a build instead of once a source. Headers of the project stay out: a
# change to one would rebuild every object.
if(TAVIL_PRECOMPILED_HEADERS)
  set(_tavil_pch_core <vector> <memory> <functional> <optional> <map> <string> <QString> <QStringList> <QList>
      <QByteArray> <QVariant> <QDate> <QDateTime> <QFile> <QDir> <QFileInfo>)
  set(_tavil_pch_widgets ${_tavil_pch_core} <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QCheckBox>
      <QComboBox> <QTableWidget> <QVBoxLayout> <QHBoxLayout> <QKeyEvent> <QApplication>)
  foreach(_kind core widgets)
    add_library(tavil_pch_${_kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled_headers.cpp)
    target_compile_options(tavil_pch_${_kind} PRIVATE ${TAVIL_WARNINGS} -fpch-preprocess)
    target_compile_definitions(tavil_pch_${_kind} PRIVATE QT_NO_KEYWORDS)
    set_target_properties(tavil_pch_${_kind} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(tavil_pch_${_kind} PRIVATE ${_tavil_pch_${_kind}})
  endforeach()
  target_link_libraries(tavil_pch_core PRIVATE Qt6::Core)
  target_link_libraries(tavil_pch_widgets PRIVATE Qt6::Widgets)
endif()

# Uses the precompiled headers in a target: the window ones where the target links Qt Widgets itself.
function(tavil_use_precompiled_headers name)
  if(NOT TAVIL_PRECOMPILED_HEADERS)
    return()
  endif()
  if("Qt6::Widgets" IN_LIST ARGN)
    target_precompile_headers(${name} REUSE_FROM tavil_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM tavil_pch_core)
    target_link_libraries(${name} PRIVATE Qt6::Core)
  endif()
  target_compile_options(${name} PRIVATE -fpch-preprocess)
endfunction()

# The targets of src/, in the order they are made: tavil_include_check writes what the build declares of each.
function(_tavil_declare name)
  file(RELATIVE_PATH _dir "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(_dir MATCHES "^src(/|$)")
    set_property(GLOBAL APPEND PROPERTY TAVIL_DECLARED_TARGETS ${name})
  endif()
endfunction()

# tavil_include_check(<src folder>)
#   Writes what the build declares of the targets made so far and adds the include check
#   (cmake/CheckIncludeRules.cmake) on them: part of every build, and every program and test binary
#   (tavil_executable, tavil_test) waits for it, so a build of only some of them checks too. It runs again when
#   a source, a CMakeLists or the check changes.
function(tavil_include_check source_dir)
  # Per target: its folder under src/, its sources there and what it links (target_sources and
  # target_link_libraries after tavil_library included), as the build has them once every folder is read.
  set(_declared "${PROJECT_BINARY_DIR}/declared_targets.cmake")
  get_property(_names GLOBAL PROPERTY TAVIL_DECLARED_TARGETS)
  set(_text "")
  foreach(_name IN LISTS _names)
    get_target_property(_dir ${_name} SOURCE_DIR)
    get_target_property(_given ${_name} SOURCES)
    get_target_property(_libs ${_name} LINK_LIBRARIES)
    if(NOT _libs)
      set(_libs "")
    endif()
    set(_sources "")
    foreach(_s IN LISTS _given)
      cmake_path(ABSOLUTE_PATH _s BASE_DIRECTORY "${_dir}" NORMALIZE OUTPUT_VARIABLE _abs)
      cmake_path(IS_PREFIX source_dir "${_abs}" NORMALIZE _inside)
      if(_inside)
        file(RELATIVE_PATH _rel "${source_dir}" "${_abs}")
        list(APPEND _sources "${_rel}")
      endif()
    endforeach()
    file(RELATIVE_PATH _dir "${source_dir}" "${_dir}")
    string(REPLACE ";" " " _sources "${_sources}")
    string(REPLACE ";" " " _libs "${_libs}")
    string(APPEND _text "tavil_declared(${_name} DIR \"${_dir}\" SOURCES ${_sources} LIBS ${_libs})\n")
  endforeach()
  file(CONFIGURE OUTPUT "${_declared}" CONTENT "${_text}" @ONLY)
  file(GLOB_RECURSE _checked CONFIGURE_DEPENDS "${source_dir}/*.h" "${source_dir}/*.cpp" "${source_dir}/*.inc")
  set(_stamp "${PROJECT_BINARY_DIR}/include_rules.stamp")
  add_custom_command(OUTPUT "${_stamp}"
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -DTARGETS=${_declared} -DSTAMP=${_stamp}
            -P ${_tavil_cmake_dir}/CheckIncludeRules.cmake
    DEPENDS ${_checked} "${_declared}" ${_tavil_cmake_dir}/CheckIncludeRules.cmake
    COMMENT "Checking the include rules"
    VERBATIM)
  add_custom_target(check_include_rules ALL DEPENDS "${_stamp}")
endfunction()

# tavil_library(<name> SOURCES ... [LIBS ...] [QT])
#   A shared library whose headers are included as "area/folder/file.h" from src/.
#   QT: the target uses Qt's moc (QObject classes).
function(tavil_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  # Shared, so that the code of a folder is on disk once and not copied into each of the hundreds of test
  # binaries that use it (they find it through their run path); the programs a store runs carry its objects
  # instead (tavil_link_programs).
  add_library(${name} SHARED ${ARG_SOURCES})
  _tavil_declare(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TAVIL_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
  # Every symbol a library uses comes from itself or from what it links: a call into a library it does not
  # link (a higher one) fails its own link. The sanitizers' runtime is left to the programs.
  if(NOT TAVIL_SANITIZE)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  tavil_use_precompiled_headers(${name} ${ARG_LIBS})
endfunction()

# tavil_executable(<name> SOURCES ... [LIBS ...] [QT] [PROGRAM])
#   PROGRAM: a program a store runs, which carries the objects of the project libraries it uses instead of
#   loading them (tavil_link_programs).
function(tavil_executable name)
  cmake_parse_arguments(ARG "QT;PROGRAM" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _tavil_declare(${name})
  if(ARG_PROGRAM)
    set_property(GLOBAL APPEND PROPERTY TAVIL_PROGRAMS ${name})
  endif()
  add_dependencies(${name} check_include_rules)
  target_compile_options(${name} PRIVATE ${TAVIL_WARNINGS})
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} shared_routines_system_stamp)
  tavil_use_precompiled_headers(${name} ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# The objects of the project libraries TARGET uses, lowest first (a library's objects before those of the
# libraries that use it, so that its static values are made first, as when it is loaded as a library), in the
# global property _tavil_objects_order; _tavil_objects_seen_<lib> marks a library already placed.
function(_tavil_place_libraries target)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  if(NOT _libs)
    return()
  endif()
  foreach(_lib IN LISTS _libs)
    if(NOT TARGET ${_lib})
      continue()
    endif()
    get_property(_seen GLOBAL PROPERTY _tavil_objects_seen_${_lib})
    get_target_property(_type ${_lib} TYPE)
    if(_seen OR NOT _type STREQUAL "SHARED_LIBRARY")
      continue()
    endif()
    get_property(_project GLOBAL PROPERTY TAVIL_DECLARED_TARGETS)
    if(NOT _lib IN_LIST _project)
      continue()
    endif()
    set_property(GLOBAL PROPERTY _tavil_objects_seen_${_lib} TRUE)
    _tavil_place_libraries(${_lib})
    set_property(GLOBAL APPEND PROPERTY _tavil_objects_order ${_lib})
  endforeach()
endfunction()

# tavil_link_programs()
#   Called once every folder is read. Each program (tavil_executable ... PROGRAM) carries the objects of every
#   project library it uses instead of loading them: at its start the dynamic loader opens and relocates only the
#   system's libraries (Qt, Firebird, OpenSSL…), not the project's two hundred. The shared libraries stay on its
#   link line for the libraries they name, and are left out of what it loads (--as-needed: the objects define
#   every symbol of theirs); the program has no run path into the build folder. The test binaries and the
#   benchmarks keep loading the shared libraries.
function(tavil_link_programs)
  get_property(_programs GLOBAL PROPERTY TAVIL_PROGRAMS)
  foreach(_program IN LISTS _programs)
    get_property(_project GLOBAL PROPERTY TAVIL_DECLARED_TARGETS)
    foreach(_lib IN LISTS _project)
      set_property(GLOBAL PROPERTY _tavil_objects_seen_${_lib} FALSE)
    endforeach()
    set_property(GLOBAL PROPERTY _tavil_objects_order "")
    _tavil_place_libraries(${_program})
    get_property(_order GLOBAL PROPERTY _tavil_objects_order)
    foreach(_lib IN LISTS _order)
      target_sources(${_program} PRIVATE $<TARGET_OBJECTS:${_lib}>)
    endforeach()
    target_link_options(${_program} PRIVATE "LINKER:--as-needed")
    set_target_properties(${_program} PROPERTIES SKIP_BUILD_RPATH TRUE)
  endforeach()
endfunction()

# tavil_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
#   One test binary = one CTest test (a test binary creates its database once).
function(tavil_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # A build of only some test binaries (the sanitizer build's) checks the include rules too.
  add_dependencies(${name} check_include_rules)
  target_compile_options(${name} PRIVATE ${TAVIL_WARNINGS})
  # The folders a test reads are named relative to the build folder, where every test binary runs (the shared
  # test main moves there), so the compiler cache serves the test objects of any clone.
  cmake_path(SET _tavil_shared NORMALIZE "${TAVIL_SHARED_DIR}")
  file(RELATIVE_PATH _tavil_src_rel "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
  file(RELATIVE_PATH _tavil_shared_rel "${PROJECT_BINARY_DIR}" "${_tavil_shared}")
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS
    TAVIL_SOURCE_DIR="${_tavil_src_rel}"
    TAVIL_SHARED_DIR="${_tavil_shared_rel}")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock tavil_test_main shared_routines_system_stamp)
  tavil_use_precompiled_headers(${name} ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  # Each test binary keeps its per-user files (tavil_local.ini, the pending TEF record…) in a folder of its own
  # under the build folder, never in the user's home, which the tests running beside it and the user share.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-home/${name}"
    TIMEOUT 600)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, so that a new folder needs no edit here.
macro(tavil_add_subdirectories)
  file(GLOB _tavil_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _tavil_children)
  foreach(_child IN LISTS _tavil_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
