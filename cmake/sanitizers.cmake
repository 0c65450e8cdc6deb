# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build; any
# report stops the program (no recovery), so a test that trips one fails.
if(VIVARIUM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
