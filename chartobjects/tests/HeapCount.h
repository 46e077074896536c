#pragma once

#include <functional>

// The most heap a step held at once beyond what was held when it began, in
// bytes. The chart tests count every allocation through operator new (the
// library's too), so that a test can compare what two inputs cost.
long long HeapPeakWhile(const std::function<void()>& step);
