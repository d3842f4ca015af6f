# Keeps the order of the game's folders (docs/architecture.md): a folder of src/game includes
# only folders below it. Run as a test:
#   cmake -DQUORVELL_SOURCE_DIR=<repository> -P cmake/CheckGameLayers.cmake
# It lists every include that points up or sideways and fails when there is one.
#
# Each entry is "folder:rank"; a folder may include folders of a lower rank only. Folders of
# equal rank are independent of each other. A folder that is not listed fails the check, so a
# new subsystem is given its place here.
set(GAME_LAYERS
    data:0
    core:1
    presentation:2
    auth:3
    objects:4
    mission:5
    bonuses:6
    progress:7
    editor:8 menus:8
    scenes:9
    sim:10)

if(NOT QUORVELL_SOURCE_DIR)
  message(FATAL_ERROR "give -DQUORVELL_SOURCE_DIR=<repository>")
endif()
set(_game "${QUORVELL_SOURCE_DIR}/src/game")

foreach(_entry IN LISTS GAME_LAYERS)
  string(REPLACE ":" ";" _pair "${_entry}")
  list(GET _pair 0 _folder)
  list(GET _pair 1 _rank)
  set(_rank_${_folder} ${_rank})
endforeach()

file(GLOB_RECURSE _files RELATIVE "${_game}" "${_game}/*.h" "${_game}/*.cpp")
set(_faults "")
foreach(_file IN LISTS _files)
  string(REGEX MATCH "^[^/]+" _from "${_file}")
  if(_from STREQUAL _file)
    continue()  # a file directly in src/game
  endif()
  if(NOT DEFINED _rank_${_from})
    string(APPEND _faults "\n  src/game/${_file}: the folder '${_from}' has no place in the order")
    continue()
  endif()
  file(STRINGS "${_game}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/[^/\"]+/")
  foreach(_line IN LISTS _includes)
    string(REGEX MATCH "\"game/([^/\"]+)/[^\"]*\"" _target "${_line}")
    set(_to "${CMAKE_MATCH_1}")
    if(_to STREQUAL _from)
      continue()
    endif()
    if(NOT DEFINED _rank_${_to} OR NOT _rank_${_to} LESS _rank_${_from})
      string(APPEND _faults "\n  src/game/${_file} (${_from}) includes ${_target} (${_to})")
    endif()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "A game folder includes one that is not below it in the order of "
                      "cmake/CheckGameLayers.cmake:${_faults}\n"
                      "Move the shared piece down, or let the lower folder declare a small "
                      "interface that the higher one implements (docs/architecture.md).")
endif()
list(LENGTH _files _count)
message(STATUS "Game layer order holds in ${_count} files")
