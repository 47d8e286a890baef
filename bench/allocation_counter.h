#pragma once
// Counts every operator new in the benchmark binary, so a benchmark can report the
// allocations of the path it measures.
namespace bremora::bench {

long long allocationCount();

}  // namespace bremora::bench
