# The hardening that Debian's packages are built with (dpkg-buildflags with
# hardening=+all), for the release build that the package is made from.
# _FORTIFY_SOURCE works only with optimisation, so the debug and sanitizer
# builds leave it off.
option(VIVARIUM_HARDEN "Build with Debian's hardening flags" OFF)

if(VIVARIUM_HARDEN)
    add_compile_options(-fstack-protector-strong -fcf-protection -Wformat
                        -Werror=format-security)
    add_compile_definitions(_FORTIFY_SOURCE=2)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    # Qt asks for position-independent code in every target that links it;
    # with this CMake links those as PIE too, so that the program's own
    # address is random. The rest take the compiler's default, PIE on Debian.
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
endif()
