#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The export of the products' tax data ("Exportar tributação dos produtos"): one line per goods
// identifier of every active product that is not a service-type item (ID_TIPOITEM 9), 19 fields separated
// by "|", for the import of the tax settings.
namespace tavil::backoffice {

// The header line (without its line end).
QString CabecalhoTributacaoProdutos();

// The whole file's bytes: Windows-1252 (characters outside it as "?"), lines ended by CR LF. A "|" inside a
// text field becomes a blank, so every line keeps its 19 fields; the COFINS, PIS and IPI rates are written
// with two decimals and "." ("7.60"; empty: "0.00").
QByteArray ConteudoTributacaoProdutos(platform::db::Connection &conexao);

// Writes the file under a temporary name and renames it over `arquivo`, so a failure leaves no half file
// (nor touches an older one). Errors raise.
void ExportaTributacaoProdutos(platform::db::Connection &conexao, const QString &arquivo);

} // namespace tavil::backoffice
