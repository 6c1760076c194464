#pragma once
// The circle constant in both precisions.
constexpr double VekPI = 3.14159265358979323846;
constexpr float VekPIf = 3.14159265358979323846f;
