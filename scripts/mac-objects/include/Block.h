#pragma once

// The blocks runtime as a Mac's Block.h declares it (libSystem exports it); the arm64 C headers here
// have none.
#ifdef __cplusplus
extern "C"
{
#endif
  void* _Block_copy(const void* block);
  void _Block_release(const void* block);
#ifdef __cplusplus
}
#endif
#define Block_copy(block) ((__typeof(block))_Block_copy((const void*)(block)))
#define Block_release(block) _Block_release((const void*)(block))
