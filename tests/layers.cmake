# SPDX-License-Identifier: GPL-3.0-or-later
# Each model layer finds the headers of exactly the folders the layer table
# in cmake/model_layers.cmake lets it include (itself and the folders below
# it), through the include folders its library really compiles with: one
# header of each allowed folder is found, one of any other folder is not.
# Run by ctest with COMPILER, VIEWS (the layers the build has, LAYERS, and
# their include folders, INCLUDES_<layer>) and WORK_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/model_layers.cmake)
include(${VIEWS})

function(allowed out layer)
  set(result ${layer})
  foreach(dep ${FUZELON_LAYER_DEPS_${layer}})
    allowed(below ${dep})
    list(APPEND result ${below})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(wrong "")
set(checked 0)
foreach(folder ${FUZELON_LAYERS} ${FUZELON_EDGE_LAYERS})
  file(GLOB headers RELATIVE ${FUZELON_MODEL_ROOT} ${FUZELON_MODEL_ROOT}/${folder}/*.h)
  if(NOT headers)
    continue()  # a folder being started
  endif()
  list(SORT headers)
  list(GET headers 0 header)
  foreach(layer ${LAYERS})
    set(flags)
    foreach(dir ${INCLUDES_${layer}})
      list(APPEND flags -I${dir})
    endforeach()
    set(probe ${WORK_DIR}/${layer}-sees-${folder}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    execute_process(COMMAND ${COMPILER} -std=c++20 -E ${flags} ${probe} -o ${probe}.i
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    allowed(sees ${layer})
    math(EXPR checked "${checked} + 1")
    if(folder IN_LIST sees)
      if(NOT status EQUAL 0)
        string(APPEND wrong "\n${layer} cannot include ${header}:\n${output}")
      endif()
    elseif(status EQUAL 0)
      string(APPEND wrong "\n${layer} can include ${header}, which is above or beside it")
    elseif(NOT output MATCHES "${header}(: No such file|' file not found)")
      string(APPEND wrong "\n${layer} including ${header} failed for another reason:\n${output}")
    endif()
  endforeach()
endforeach()

# A quoted include is first looked up beside the including file, so "../"
# would reach any folder whatever the include folders say.
foreach(folder ${FUZELON_LAYERS} ${FUZELON_EDGE_LAYERS})
  file(GLOB files ${FUZELON_MODEL_ROOT}/${folder}/*.h ${FUZELON_MODEL_ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} climbs REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\./")
    if(climbs)
      string(APPEND wrong "\n${file} includes through ../: ${climbs}")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "No model header found under ${FUZELON_MODEL_ROOT}")
endif()
if(wrong)
  message(FATAL_ERROR "${wrong}")
endif()
message(STATUS "${checked} layer and folder pairs see what the layer table says")
