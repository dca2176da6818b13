#pragma once
// Where the figures were taken: the CPU, the kernel and the commit built.

#include <string>

namespace ft757::bench {

std::string CpuModel();       // "AMD EPYC ... (15 CPUs)"
std::string KernelRelease();  // uname -r
// The short commit of the source tree, with "+changes" when files tracked
// by git differ from it; "unknown" without git.
std::string Commit(const std::string& sourceDir);

}  // namespace ft757::bench
