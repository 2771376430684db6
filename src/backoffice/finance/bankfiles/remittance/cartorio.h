#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The notary protest file of the receivables marked for protest (status 13, not yet sent): its settings
// (the credited account and the store's presenter code), the pending list and count, the generation in ONE
// transaction (the titles' sending date, one remittance number per notary district, the file in the
// program folder's "CARTORIO_EXPRESSO" named at commit and removed on rollback) and the notary's results.
namespace tavil::backoffice::bankfiles {

struct TConfigCartorio
{
    int IdConta = 0; // CARTORIO_CONTA_CREDITO (0: none)
    QString Apresentante;
};

struct TContaCartorio
{
    int IdConta = 0;
    QString Descricao;
    QString Agencia;
    QString CodCedente;
};

struct TPendenteCartorio
{
    QString NossoNum;
    QString Documento;
    QDate Emissao;
    QDate Vencimento;
    platform::Currency Valor;
    QString Cliente;
    QString CnpjCpf;
    QString Cidade;
    QString Uf;
};

struct TRetornoCartorio
{
    QString NossoNum;
    QString Documento;
    QString Cliente;
    QString NumeroProtocolo;
    QString TipoOcorrencia;
    QString DescricaoOcorrencia;
    QDate DataProtocolo;
    QDate Vencimento;
    platform::Currency Valor;
    QString CodigoIrregularidade;
};

enum class TResultadoCartorio { Gerado, SemConta, SemApresentante, NadaPendente, LimiteDoDia };

struct TArquivoCartorio
{
    TResultadoCartorio Resultado = TResultadoCartorio::NadaPendente;
    QString Mensagem; // the message to show (empty when the file was made)
    QString Caminho;
    int Blocos = 0;
    int Titulos = 0;
};

struct TOpcoesCartorio
{
    QString PastaPrograma;
    std::function<QDate()> DataServidor; // null: the database server's
};

TConfigCartorio LeConfigCartorio(platform::db::Connection &conexao);
// The accounts with a boleto wallet, for the settings' lookup.
std::vector<TContaCartorio> ContasCartorio(platform::db::Connection &conexao);
// Stores both settings in one transaction; false (nothing stored) when the account or the code is missing.
bool GravaConfigCartorio(platform::db::Connection &conexao, int idConta, const QString &apresentante);

int QuantidadePendentesCartorio(platform::db::Connection &conexao);
std::vector<TPendenteCartorio> PendentesCartorio(platform::db::Connection &conexao);
// Titles whose protocol date lies in the period (both inclusive).
std::vector<TRetornoCartorio> RetornoCartorio(platform::db::Connection &conexao, const QDate &inicio,
                                              const QDate &fim);

// Unexpected errors roll back (no title marked, no number consumed, no file) and reach the caller.
TArquivoCartorio GeraArquivoCartorio(platform::db::Connection &conexao, const TOpcoesCartorio &opcoes);

} // namespace tavil::backoffice::bankfiles
