#pragma once

#include <QString>

namespace tavil::shared {

// The folder of the installed CT-e 4.00 schema package: tavil.ini [FISCAL] SCHEMAS_CTE (a relative name is
// under the program folder), else the program folder + "SchemasCTe". Always with a trailing "/". The NF-e
// issuer configures its CT-e component with it; the purchase checks a carrier's CT-e against it.
QString PastaSchemasCTe();

} // namespace tavil::shared
