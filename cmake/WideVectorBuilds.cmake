# brimvale_wide_vector_builds(target): what a library whose loops are also built for the wide
# vector unit (engine/cloudseed/WideVectors.h) needs to run them safely.
#
# Windows keeps the stack aligned to 16 bytes only, and GCC for mingw-w64 cannot realign it there
# (its frames must stay describable by the system's unwind tables), yet it may still move a 32-byte
# vector to or from a stack slot with an aligned move (vmovaps, vmovdqa), which faults whenever the
# slot lies off a 32-byte boundary. The assembler then encodes every aligned vector move as its
# unaligned twin, which costs nothing on processors with the wide unit and never faults. Some
# distributions patch their GCC to emit unaligned moves in the first place; the option keeps the
# build safe with any other. Clang realigns the stack itself.
function(brimvale_wide_vector_builds target)
  if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wa,-muse-unaligned-vector-move)
  endif()
endfunction()
