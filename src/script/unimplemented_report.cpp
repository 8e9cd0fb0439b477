/*
 * Turns the call counts into tab-separated text, built whole in memory, and writes it as bytes to
 * the translated host path.
 */
#include "script/unimplemented_report.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/paths.h"

namespace kestrel::script {

std::string buildUnimplementedReport(const UnimplementedCounts& counts) {
    using Row = std::pair<std::string, int>;
    std::vector<Row> rows(counts.begin(), counts.end());
    // Stable, so names with equal counts keep the order in which `counts` yields them.
    std::ranges::stable_sort(rows, std::greater(), &Row::second);
    std::string report;
    for (const auto& [name, count] : rows) report += name + '\t' + std::to_string(count) + '\n';
    return report;
}

bool writeUnimplementedReport(const UnimplementedCounts& counts, const std::string& path) {
    return writeWholeFile(hostPath(path), asBytes(buildUnimplementedReport(counts)));
}

}  // namespace kestrel::script
