# Each header of a layer compiled on its own, twice over, in a source file of
# its own, with what the layer's own sources are compiled with: a header that
# leans on another one's includes, or lacks its guard, breaks the build. A
# check like the tests, so built where they are.
#
#   vivarium_headers_alone(LIBRARY)   in the layer's folder, after LIBRARY;
#                                     takes the headers of its subfolders too
function(vivarium_headers_alone library)
    if(NOT VIVARIUM_BUILD_TESTS)
        return()
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(sources)
    foreach(name IN LISTS headers)
        string(REGEX REPLACE "\\.h$" ".cpp" source ${name})
        set(source ${CMAKE_CURRENT_BINARY_DIR}/alone/${source})
        file(CONFIGURE OUTPUT ${source}
             CONTENT "#include \"${folder}/${name}\"\n#include \"${folder}/${name}\"\n")
        list(APPEND sources ${source})
    endforeach()
    set(target ${library}_headers_alone)
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${library},LINK_LIBRARIES>)
    # Nothing here is linked, so a class with Q_OBJECT needs no moc.
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
