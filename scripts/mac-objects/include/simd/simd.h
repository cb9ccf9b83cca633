#pragma once

// The vector and matrix types of a Mac's simd headers that MetalNanoVG uses; its two matrix builders
// are inline there too.
typedef float simd_float2 __attribute__((__ext_vector_type__(2)));
typedef float simd_float3 __attribute__((__ext_vector_type__(3)));
typedef float simd_float4 __attribute__((__ext_vector_type__(4)));
typedef unsigned int simd_uint2 __attribute__((__ext_vector_type__(2)));
typedef simd_float2 vector_float2;
typedef simd_float3 vector_float3;
typedef simd_float4 vector_float4;
typedef simd_uint2 vector_uint2;
typedef struct
{
  simd_float3 columns[3];
} simd_float3x3;
typedef simd_float3x3 matrix_float3x3;
static inline simd_float3x3 matrix_from_columns(simd_float3 c0, simd_float3 c1, simd_float3 c2)
{
  simd_float3x3 m = {{c0, c1, c2}};
  return m;
}
static inline simd_float3x3 matrix_from_rows(simd_float3 r0, simd_float3 r1, simd_float3 r2)
{
  simd_float3x3 m = {{{r0.x, r1.x, r2.x}, {r0.y, r1.y, r2.y}, {r0.z, r1.z, r2.z}}};
  return m;
}
