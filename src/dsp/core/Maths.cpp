/*
 * Forwards each function to SLEEF, where the suffix gives the error bound: u10 means 1.0 ULP and
 * u35 means 3.5. Powers and exponentials take the tighter bound; sines, cosines and the logarithm
 * take the looser.
 */
#include "dsp/core/Maths.h"

#include <sleef.h>

namespace Kivo {

float fastPowf(float base, float exponent) {
    return Sleef_powf_u10(base, exponent);
}
float fastSinf(float radians) {
    return Sleef_sinf_u35(radians);
}
float fastCosf(float radians) {
    return Sleef_cosf_u35(radians);
}
float fastExpf(float x) {
    return Sleef_expf_u10(x);
}
float fastExp2f(float x) {
    return Sleef_exp2f_u10(x);
}
float fastLogf(float x) {
    return Sleef_logf_u35(x);
}
double fastPow(double base, double exponent) {
    return Sleef_pow_u10(base, exponent);
}
double fastSin(double radians) {
    return Sleef_sin_u35(radians);
}
double fastCos(double radians) {
    return Sleef_cos_u35(radians);
}

} // namespace Kivo
