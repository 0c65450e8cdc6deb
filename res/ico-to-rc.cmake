# Writes an icon file as the raw resources of a Windows resource script: one
# RT_GROUP_ICON (type 14) and one RT_ICON (type 3) for each image, numbered
# from FIRST_IMAGE_ID up in the order of the file. A plain ICON statement
# would let the resource compiler number the images itself.
#
#   cmake -DICO=in.ico -DOUTPUT=out.rc -DGROUP_ID=1 -DFIRST_IMAGE_ID=30001 -P ico-to-rc.cmake
#
# Everything is written as 16-bit raw data, which rc.exe and windres both
# read, so no binary file stands between the icon and the script.

foreach(parameter ICO OUTPUT GROUP_ID FIRST_IMAGE_ID)
    if(NOT DEFINED ${parameter})
        message(FATAL_ERROR "ico-to-rc: ${parameter} is not set")
    endif()
endforeach()

file(READ "${ICO}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR file_size "${hex_length} / 2")

# The little-endian number of `size` bytes at byte `offset`.
function(read_number offset size result)
    math(EXPR end "${offset} + ${size}")
    if(end GREATER file_size)
        message(FATAL_ERROR "ico-to-rc: ${ICO} ends at byte ${file_size}, inside a header")
    endif()
    set(digits "")
    foreach(index RANGE 1 ${size})
        math(EXPR position "(${offset} + ${size} - ${index}) * 2")
        string(SUBSTRING "${hex}" ${position} 2 byte)
        string(APPEND digits "${byte}")
    endforeach()
    math(EXPR value "0x${digits}")
    set(${result} ${value} PARENT_SCOPE)
endfunction()

function(to_hex value result)
    math(EXPR formatted "${value}" OUTPUT_FORMAT HEXADECIMAL)
    set(${result} ${formatted} PARENT_SCOPE)
endfunction()

read_number(0 2 reserved)
read_number(2 2 type)
read_number(4 2 count)
if(NOT reserved EQUAL 0 OR NOT type EQUAL 1 OR count EQUAL 0)
    message(FATAL_ERROR "ico-to-rc: ${ICO} is not an icon file with at least one image")
endif()

set(images "")
set(group "    0, 1, ${count},\n")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    math(EXPR entry "6 + 16 * ${index}")
    math(EXPR id "${FIRST_IMAGE_ID} + ${index}")
    read_number(${entry} 2 width_height)
    math(EXPR at "${entry} + 2")
    read_number(${at} 2 colors_reserved)
    math(EXPR at "${entry} + 4")
    read_number(${at} 2 planes)
    math(EXPR at "${entry} + 6")
    read_number(${at} 2 bit_count)
    math(EXPR at "${entry} + 8")
    read_number(${at} 4 bytes)
    math(EXPR at "${entry} + 12")
    read_number(${at} 4 offset)

    math(EXPR end "${offset} + ${bytes}")
    math(EXPR odd "${bytes} % 2")
    if(end GREATER file_size OR odd)
        message(FATAL_ERROR "ico-to-rc: image ${index} of ${ICO} runs past the file or has an "
                            "odd size (${bytes} bytes at ${offset})")
    endif()

    # The group entry is the file's directory entry with the resource id in
    # place of the file offset: 14 bytes, seven words.
    math(EXPR bytes_low "${bytes} & 0xFFFF")
    math(EXPR bytes_high "${bytes} >> 16")
    to_hex(${width_height} width_height)
    to_hex(${colors_reserved} colors_reserved)
    to_hex(${bytes_low} bytes_low)
    to_hex(${bytes_high} bytes_high)
    string(APPEND group
           "    ${width_height}, ${colors_reserved}, ${planes}, ${bit_count}, "
           "${bytes_low}, ${bytes_high}, ${id},\n")

    math(EXPR hex_offset "${offset} * 2")
    math(EXPR hex_bytes "${bytes} * 2")
    string(SUBSTRING "${hex}" ${hex_offset} ${hex_bytes} data)
    string(REGEX REPLACE "(..)(..)" "0x\\2\\1, " words "${data}")
    string(REPEAT "0x...., " 8 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " words "${words}")
    string(REPLACE ", \n" ",\n" words "${words}")
    string(REGEX REPLACE ",[ \n]*$" "" words "${words}")
    string(APPEND images
           "${id} 3 MOVEABLE PURE DISCARDABLE\nBEGIN\n    ${words}\nEND\n\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" group "${group}")

get_filename_component(ico_name "${ICO}" NAME)
file(WRITE "${OUTPUT}.tmp"
     "// Made from ${ico_name} by ico-to-rc.cmake at build time.\n\n"
     "${images}"
     "${GROUP_ID} 14 MOVEABLE PURE DISCARDABLE\nBEGIN\n${group}END\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
