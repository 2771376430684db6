#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The NF-e series of model 55 and their next numbers (TB_NFVENDA_GEN_ID), and the environment moves
// that touch them: the move to production cancels the sales issued in homologation (series 99, or 969
// for an issuer identified by CPF), the move to homologation gives a CPF issuer its series 969.
namespace tavil::issuer {

struct TSerieNFe
{
    int idSermod = 0; // 0: a new row (the database assigns it)
    QString serie;
    QString modelo = QStringLiteral("55");
    int proxima = 1;
    QString tipo = QStringLiteral("E");
    QString status = QStringLiteral("A"); // "A" active, "I" inactive
};

// The rows of model "55" whose series is neither "99" nor "969" (the homologation series), by series.
QList<TSerieNFe> CarregaSeriesNFe(platform::db::Connection &conexao);

// True when the digits of the company's CNPJ (TB_EMITENTE) number 11: the issuer is identified by CPF.
bool EmitenteIdentificadoPorCPF(platform::db::Connection &conexao);

// "Incluir" is allowed only in production: the refusal for any other chosen environment.
std::optional<QString> RecusaInclusaoSerie(const QString &ambiente);

enum class TCampoSerie { Serie, Proxima };
struct TRecusaSerie
{
    QString mensagem;
    TCampoSerie campo;
};

// The checks of the detail panel's "OK", in their order: empty series; a CPF issuer's series outside
// 920 to 968; a series from 890 to 899; a next number of 0 or less; a series without digits.
std::optional<TRecusaSerie> ValidaSerieNFe(const TSerieNFe &s, bool emitenteCPF);

// The series as stored: the number of its digits without leading zeros ("007" is "7").
QString SerieArmazenada(const QString &serie);

// Inserts the row (idSermod 0; the series stored by SerieArmazenada) or updates it by ID_SERMOD, with
// statement parameters, in a transaction of its own. False when the write failed (a repeated series);
// the caller shows kMensagemFalhaSerie. Run ValidaSerieNFe first.
bool GravaSerieNFe(platform::db::Connection &conexao, const TSerieNFe &s);

inline constexpr const char *kMensagemFalhaSerie =
    "Não foi possível gravar os dados. Verifique:\r - Série Cadastrada.\r - Dados inválidos.";

// A sale issued in homologation (V_NFV: series "99" or "969", model "55", not cancelled).
struct TVendaHomologacao
{
    int idNFVenda = 0;
    QString numero;
    QString serie;
};
QList<TVendaHomologacao> VendasHomologacao(platform::db::Connection &conexao);

// A sale that could not be cancelled by the move to production, with the reason.
struct TVendaNaoCancelada
{
    TVendaHomologacao venda;
    QString motivo;
};

struct TResultadoProducao
{
    bool ambienteGravado = false; // NFE-AMBIENTE "1" committed
    QList<TVendaNaoCancelada> naoCanceladas;
};

// Cancels one sale (id of TB_NFVENDA) with its financial records; answers true when it was committed.
using TCancelaVenda = std::function<bool(int idNFVenda)>;

// The move to production after the user's Yes: NFE-AMBIENTE "1" written and committed in a transaction
// of its own (a failure ends the move: nothing is cancelled), then each sale cancelled in its own
// transaction by `cancela` (default: CancelaNotaFiscal "NFVENDA" as employee `idFuncionario`, without
// its messages, with the receivables). A sale whose cancellation failed stays as it was and is named.
TResultadoProducao MudaAmbienteParaProducao(platform::db::Connection &conexao,
                                            const QList<TVendaHomologacao> &vendas, int idFuncionario,
                                            TCancelaVenda cancela = {});

// The message after the move: the sales that could not be cancelled (number, series, reason) before
// "Operação Concluída!\rInclua a Série da Nota que irá utilizar em Produção".
QString MensagemConclusaoProducao(const TResultadoProducao &r);

inline constexpr const char *kPerguntaProducao =
    "Ao alterar o ambiente para produção, as notas fiscais emitidas em homologação serão canceladas, "
    "inclusive suas movimentações financeiras.\rDeseja Continuar?";

// The move to homologation of an issuer identified by CPF: when model "55" has no series "969", its
// series "99" becomes "969". Answers true when a row changed. Nothing for a CNPJ issuer.
bool AjustaSerieHomologacaoCPF(platform::db::Connection &conexao);

// Homologation issues in the homologation series, the only ones the sale invoice offers then: when
// model "55" has neither series "99" nor "969", the issuer's one is created ("969" for an issuer
// identified by CPF, else "99"; next number 1, type "E", active), in a transaction of its own. Answers
// true when a row was created; rows already there are never changed.
bool GaranteSerieHomologacao(platform::db::Connection &conexao);

} // namespace tavil::issuer
