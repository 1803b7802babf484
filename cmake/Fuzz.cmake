# -DTOVRIK_FUZZ=ON: every object is built for libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, and tests/fuzz adds the fuzz programs. Needs clang; tools/fuzz.sh
# configures such a build (build/fuzz) and runs the programs.
option(TOVRIK_FUZZ "Build the libFuzzer programs of tests/fuzz (clang only)" OFF)
if(TOVRIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TOVRIK_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
