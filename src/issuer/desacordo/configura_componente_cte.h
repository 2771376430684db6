#pragma once

#include <QString>

#include "shared/routines/settings/schema_folders.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::fiscal::cte {
class TFscCTe;
}

namespace tavil::issuer {

// Where the CT-e component saves its files and the events: the XML folder + "LegCTe".
QString PastaSalvarCTe();

// Fills a new CT-e component from Fiscor's NF-e settings: layout 4.00, the environment of NFE-AMBIENTE,
// the certificate, back ends and machine settings as the NF-e component takes them, the request, answer
// and envelope copies saved, literal folders on, the CT-e folder XML folder + "LogCTe/CTe", the voiding,
// event and saving folders XML folder + "LegCTe", and the schema folder of shared::PastaSchemasCTe. Raises what
// the reads raise (a back-end value that is not an integer: platform::EConvertError).
void ConfiguraComponenteCTe(fiscal::cte::TFscCTe &cte, platform::db::Connection &conexao);

} // namespace tavil::issuer
