#pragma once

#include <QString>

namespace tavil::shared {

// The folder of the installed CT-e 4.00 schema package: tavil.ini [FISCAL] SCHEMAS_CTE (a relative name is
// under the program folder), else the program folder + "SchemasCTe". Always with a trailing "/". The NF-e
// issuer configures its CT-e component with it; the purchase checks a carrier's CT-e against it.
QString PastaSchemasCTe();
// The same for the program folder `pastaPrograma`.
QString PastaSchemasCTe(const QString &pastaPrograma);

// The folder of the installed NF-e/NFC-e 4.00 schema package: the program folder + "Schemas/", where the
// back office, the till and the NF-e issuer read it.
QString PastaSchemasNFe(const QString &pastaPrograma);

// What InstalaPacotesSchemas did: the folders filled, the files copied into each (those already there are
// kept) and, when it failed, the reason (nothing else is then reported).
struct TInstalacaoSchemas
{
    QString pastaNFe;
    QString pastaCTe;
    int copiadosNFe = 0;
    int copiadosCTe = 0;
    int presentesNFe = 0; // schema files in the NF-e folder afterwards
    int presentesCTe = 0;
    QString erro;
};

// Installs the schema packages found under `pastaPacotes` into the folders of the program folder
// `pastaPrograma`: the package under "nfe/" holding nfe_v4.00.xsd (NF-e and NFC-e) into PastaSchemasNFe, the
// package under "cte/" holding cte_v4.00.xsd into PastaSchemasCTe. Only the .xsd files are copied, and only
// those missing in the destination; a package that is not there is skipped.
TInstalacaoSchemas InstalaPacotesSchemas(const QString &pastaPacotes, const QString &pastaPrograma);

} // namespace tavil::shared
