#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::test {
class SefazStandIn;
class TestPki;

// Points the NF-e settings of the database and of the data folder `pasta` at the stand-in: layout 4.00,
// normal emission, portrait DANFE (homologation: NFE-AMBIENTE left other than 1), an A1 certificate of the
// test authority for the fixture issuer's CNPJ (a PFX file in the folder), the libraries and time-out, the
// services table FscNFeServicos.ini, the authority's certificate in tavil.ini
// ([FISCAL] CA_BUNDLE) and the layout schemas as <pasta>/Schemas. No copy to the document archive.
void ConfiguraSefazTeste(platform::db::Connection &conexao, const QString &pasta, const TestPki &pki,
                         const SefazStandIn &sefaz, const QString &schemas,
                         const QString &cnpj = QStringLiteral("11222333000181"));

// The same settings for the stand-in program whose folder is `pastaPrograma` (the services table, the
// authority's certificate and the A1 certificate it wrote there, the certificate's password `senha`).
void ConfiguraSefazPrograma(platform::db::Connection &conexao, const QString &pasta,
                            const QString &pastaPrograma, const QString &senha, const QString &schemas);

// Keeps a rendered DANFE as a test artefact: the PDF copied to <pasta>/<nome>.pdf and its first page as the
// picture <pasta>/<nome>.png (pdftoppm). True when both files are there.
bool GuardaDanfe(const QString &danfe, const QString &pasta, const QString &nome);

} // namespace tavil::test
