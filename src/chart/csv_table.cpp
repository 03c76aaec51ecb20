/*
 * Writes measured rows as comma-separated text in the order given; names go out unquoted, so they
 * must hold no comma.
 */
#include "chart/csv_table.h"

namespace sortsteps {

void WriteCsv(std::ostream& out, const std::vector<StepRow>& rows, Measure measure) {
    out << "count,sort," << NameOf(measure) << '\n';
    for (const StepRow& row : rows) {
        out << row.count << ',' << row.sort->name << ',' << MeasureOf(row, measure) << '\n';
    }
}

} // namespace sortsteps
