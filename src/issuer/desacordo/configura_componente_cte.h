#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::fiscal::cte {
class TFscCTe;
}

namespace tavil::issuer {

// The folder of the installed CT-e 4.00 schema package: tavil.ini [FISCAL] SCHEMAS_CTE (a relative name is
// under the program folder), else the program folder + "SchemasCTe". Always with a trailing "/".
QString PastaSchemasCTe();

// Where the CT-e component saves its files and the events: the XML folder + "LegCTe".
QString PastaSalvarCTe();

// Fills a new CT-e component from Fiscor's NF-e settings: layout 4.00, the environment of NFE-AMBIENTE,
// the certificate, back ends and machine settings as the NF-e component takes them, the request, answer
// and envelope copies saved, literal folders on, the CT-e folder XML folder + "LogCTe/CTe", the voiding,
// event and saving folders XML folder + "LegCTe", and the schema folder of PastaSchemasCTe. Raises what
// the reads raise (a back-end value that is not an integer: platform::EConvertError).
void ConfiguraComponenteCTe(fiscal::cte::TFscCTe &cte, platform::db::Connection &conexao);

} // namespace tavil::issuer
