# Language level, warnings and Qt strictness shared by every target.
add_library(selvane_options INTERFACE)
add_library(selvane::options ALIAS selvane_options)
target_compile_features(selvane_options INTERFACE cxx_std_20)
target_compile_options(selvane_options INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers)
target_compile_definitions(selvane_options INTERFACE
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_UP_TO=0x060000
  QT_USE_QSTRINGBUILDER)

if(SELVANE_TSAN)
  target_compile_options(selvane_options INTERFACE -fsanitize=thread -g)
  target_link_options(selvane_options INTERFACE -fsanitize=thread)
endif()
if(SELVANE_ASAN)
  target_compile_options(selvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -g)
  target_link_options(selvane_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzzing harnesses (tests/fuzz, clang only): every library they link is built with
# coverage for libFuzzer and with AddressSanitizer and UBSan, and any finding ends the run.
if(SELVANE_FUZZ)
  target_compile_options(selvane_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  target_link_options(selvane_options INTERFACE -fsanitize=address,undefined)
endif()
