#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The tax-rule service's simulation file: every active goods product with its current tax data, for the
// service's simulator (a program of its own, run only when the installation names its command).
namespace tavil::backoffice {

// The document "EnvioDados" (UTF-8, indented): the header with the issuer's data and one "Produto" per
// active goods product, in the order of their identifiers.
QByteArray GeraXmlSimuladorIMendes(platform::db::Connection &conexao);

// What became of the file after it was written.
struct TResultadoSimulador
{
    bool gravado = false;
    bool simuladorChamado = false; // a simulator is set and was asked to run, whether it started or not
    QString relatorio;             // the simulator's report expected beside the file (<file>.html)
};

// Writes the document to `arquivo` and, when the setting SIMULADOR names a command, runs it with the file
// and "laudo" (no shell; waited for; a simulator that does not start fails silently, its report is then
// missing). Shows "Arquivo gerado com sucesso."; without a simulator tells the user where the file is.
TResultadoSimulador GravaArquivoSimuladorIMendes(platform::db::Connection &conexao, const QString &arquivo);

} // namespace tavil::backoffice
