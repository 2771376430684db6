#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The promotions service's settings, kept as shared parameters (employee 0) and edited on the import
// form: SCANNTECH_URL, SCANNTECH_USUARIO, SCANNTECH_SENHA (in the scrambled form of stored passwords),
// SCANNTECH_EMPRESA, SCANNTECH_LOJA, SCANNTECH_CAIXA, SCANNTECH_ENVIO_LOTE ("S"/"N") and
// SCANNTECH_CA_BUNDLE (authorities to trust instead of the system's; empty: the system's).
namespace tavil::backoffice {

struct TConfigScannTech
{
    QString url;
    QString usuario;
    QString senha; // plain, in memory only
    int empresa = 0;
    int loja = 0;
    int caixa = 0;
    bool envioLote = false;
    QString caBundle;
};

TConfigScannTech LeConfigScannTech(platform::db::Connection &conexao);
// All keys in one transaction.
void GravaConfigScannTech(platform::db::Connection &conexao, const TConfigScannTech &config);

} // namespace tavil::backoffice
