#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The bank return files imported into the receiving list, known by their SHA-256 digest: recorded with the
// posting that settles their titles, in its transaction, once per digest.
namespace tavil::backoffice::contas {

struct TRetornoImportado
{
    QString nome; // the file's name, without its folder
    qint64 tamanho = 0;
    QString resumo; // SHA-256 of the file's bytes, 64 lower-case hexadecimal digits
    QString banco;  // the bank's code in the header (empty: the notary-protest return)
    QDate data;     // the date the file carries (invalid when it gives none)
};

// Who recorded a file and when.
struct TRegistroRetorno
{
    QString nome;
    QString funcionario; // the employee's name (empty when unknown)
    QDateTime quando;
};

std::optional<TRegistroRetorno> RetornoJaImportado(platform::db::Connection &conexao, const QString &resumo);

// Records the file within the posting's transaction; a file already recorded keeps its first record.
void RegistraRetornoImportado(platform::db::Transaction &transacao, const TRetornoImportado &arquivo,
                              int idFuncionario);

// "Este arquivo de retorno já foi importado em dd/mm/aaaa às hh:mm por <nome> (<arquivo>).\r\rDeseja importar
// novamente? Os títulos já recebidos serão recusados."
QString PerguntaRetornoImportado(const TRegistroRetorno &registro);

} // namespace tavil::backoffice::contas
