# One warning set for every target of the project, kept clean.
add_library(vivarium_warnings INTERFACE)
target_compile_options(vivarium_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations
    $<$<BOOL:${VIVARIUM_WERROR}>:-Werror>)
