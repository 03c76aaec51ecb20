#include "chart/csv_table.h"

namespace sortsteps {

void WriteCsv(std::ostream& out, const std::vector<StepRow>& rows) {
    out << "count,sort,steps\n";
    for (const StepRow& row : rows) {
        out << row.count << ',' << row.sort->name << ',' << row.steps << '\n';
    }
}

} // namespace sortsteps
