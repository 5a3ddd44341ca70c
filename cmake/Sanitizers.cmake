# ZUMBEL_SANITIZE=ON builds and links everything with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, each report ending the program.
option(ZUMBEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZUMBEL_SANITIZE)
  set(ZUMBEL_SANITIZE_FLAGS
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${ZUMBEL_SANITIZE_FLAGS})
  add_link_options(${ZUMBEL_SANITIZE_FLAGS})
endif()
