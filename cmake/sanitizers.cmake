# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build; any
# report stops the program (no recovery), so a test that trips one fails.
# -fsanitize=undefined leaves out float-cast-overflow, a floating-point value
# converted to an integer type that cannot hold it, so it is named on its own.
if(VIVARIUM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
