# SPDX-License-Identifier: GPL-3.0-or-later
# The model's folders, each its own library, and the folders each may
# include: the one list for the main build, the Windows model build and the
# fuzzers. Keep it in step with the layout table in README.md.
#
# Includes are written from the repository root ("image/game_image.h"), so a
# layer is not given the root: it gets a folder of the build tree holding a
# link to its own folder only, and sees the folders below it through the
# libraries it links. An include that runs up or across the layers is then a
# "No such file" error.
include_guard(GLOBAL)

# Lowest first: a folder names only folders listed before it.
set(FUZELON_LAYERS image display resources level gfx text check picture document mods actions)
set(FUZELON_LAYER_DEPS_image)
set(FUZELON_LAYER_DEPS_display image)
set(FUZELON_LAYER_DEPS_resources image)
set(FUZELON_LAYER_DEPS_level image display resources)
set(FUZELON_LAYER_DEPS_gfx image display)
set(FUZELON_LAYER_DEPS_text image)
set(FUZELON_LAYER_DEPS_check image display level text)
set(FUZELON_LAYER_DEPS_picture image display)
set(FUZELON_LAYER_DEPS_document image)
set(FUZELON_LAYER_DEPS_mods image level)
set(FUZELON_LAYER_DEPS_actions image display level gfx text resources picture document mods)
# At the file's edge, not part of the model: the caller links libspectrum
# to formats; files loads and saves a session through it.
set(FUZELON_EDGE_LAYERS formats files)
set(FUZELON_LAYER_DEPS_formats image)
set(FUZELON_LAYER_DEPS_files actions formats)

get_filename_component(FUZELON_MODEL_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# fuzelon_add_layer(<prefix> <folder> [extra sources...]) adds <prefix>_<folder>
# from the folder's .cpp files: a static library, or a header-only one while
# the folder has no source (a folder being started).
function(fuzelon_add_layer prefix folder)
  set(view ${CMAKE_BINARY_DIR}/layer-include/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${FUZELON_MODEL_ROOT}/${folder} ${view}/${folder} SYMBOLIC)

  set(deps)
  foreach(dep ${FUZELON_LAYER_DEPS_${folder}})
    if(NOT TARGET ${prefix}_${dep})
      message(FATAL_ERROR "Layer ${folder} depends on ${dep}, which is not added before it")
    endif()
    list(APPEND deps ${prefix}_${dep})
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${FUZELON_MODEL_ROOT}/${folder}/*.cpp)
  if(sources OR ARGN)
    add_library(${prefix}_${folder} STATIC ${sources} ${ARGN})
    target_include_directories(${prefix}_${folder} PUBLIC ${view})
    target_link_libraries(${prefix}_${folder} PUBLIC ${deps})
  else()
    add_library(${prefix}_${folder} INTERFACE)
    target_include_directories(${prefix}_${folder} INTERFACE ${view})
    target_link_libraries(${prefix}_${folder} INTERFACE ${deps})
  endif()
endfunction()

# fuzelon_add_model(<prefix>) adds every model layer and <prefix>_model, which
# links them all and gives its users (the window, tools and tests, which may
# include anything) the repository root. Sets <prefix>_MODEL_LIBRARIES to the
# layers that compile sources, for the caller's compile options.
function(fuzelon_add_model prefix)
  # The built-in snapshot, embedded as a byte array into resources/.
  set(builtin ${CMAKE_BINARY_DIR}/generated/builtin_image_data.cpp)
  set(embed ${FUZELON_MODEL_ROOT}/tools/embed.cmake)
  add_custom_command(
    OUTPUT ${builtin}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${FUZELON_MODEL_ROOT}/resources/builtin.sna -DOUTPUT=${builtin} -P ${embed}
    DEPENDS ${FUZELON_MODEL_ROOT}/resources/builtin.sna ${embed}
    COMMENT "Embedding the built-in snapshot")

  add_library(${prefix}_model INTERFACE)
  target_include_directories(${prefix}_model INTERFACE ${FUZELON_MODEL_ROOT})
  set(compiled)
  foreach(layer ${FUZELON_LAYERS})
    if(layer STREQUAL "resources")
      fuzelon_add_layer(${prefix} ${layer} ${builtin})
    else()
      fuzelon_add_layer(${prefix} ${layer})
    endif()
    target_link_libraries(${prefix}_model INTERFACE ${prefix}_${layer})
    get_target_property(type ${prefix}_${layer} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND compiled ${prefix}_${layer})
    endif()
  endforeach()
  # A mod's check line is zlib's CRC-32; linked statically on Windows, so
  # the program and its tests need no zlib1.dll beside them.
  if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
  endif()
  find_package(ZLIB REQUIRED)
  target_link_libraries(${prefix}_mods PRIVATE ZLIB::ZLIB)
  set(${prefix}_MODEL_LIBRARIES ${compiled} PARENT_SCOPE)
endfunction()

# fuzelon_add_layers_test(<prefix>) adds the test model.layers: each layer
# added finds the headers of exactly the folders it may include, with the
# include folders its library compiles with (tests/layers.cmake).
function(fuzelon_add_layers_test prefix)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  set(views "")
  foreach(layer ${FUZELON_LAYERS} ${FUZELON_EDGE_LAYERS})
    if(NOT TARGET ${prefix}_${layer})
      continue()
    endif()
    get_target_property(type ${prefix}_${layer} TYPE)
    set(includes INCLUDE_DIRECTORIES)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(includes INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    string(APPEND views "list(APPEND LAYERS ${layer})\n")
    string(APPEND views "set(INCLUDES_${layer} \"$<TARGET_PROPERTY:${prefix}_${layer},${includes}>\")\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layer-views.cmake CONTENT "${views}")
  add_test(NAME model.layers
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DVIEWS=${CMAKE_BINARY_DIR}/layer-views.cmake
            -DWORK_DIR=${CMAKE_BINARY_DIR}/layer-tests -P ${FUZELON_MODEL_ROOT}/tests/layers.cmake)
endfunction()
