// The arithmetic the world's bit patterns are defined in: every float and
// double operation rounded once, to its own IEEE binary32 or binary64 type.
// A compiler that keeps intermediates wider (x87 on 32-bit x86) or uses
// another format would give other bits, so such a build stops here.
#pragma once

#include <cfloat>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "Elastica needs IEEE 754 binary32 float and binary64 double");
static_assert(FLT_EVAL_METHOD == 0,
              "Elastica needs float and double expressions evaluated in their own type "
              "(FLT_EVAL_METHOD 0); on 32-bit x86 compile with -msse2 -mfpmath=sse, "
              "which the elastica_core target adds when CMAKE_SYSTEM_PROCESSOR names x86");
