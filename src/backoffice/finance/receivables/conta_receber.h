#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "backoffice/finance/receivables/parcelas_adicionais.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// A receivable typed by hand or changed in its dialog: loading it, and its OK as ONE transaction (the row,
// its status, the audit row, the two daily postings with their links, every additional instalment, the
// customer change of the invoice's other receivables and the clearing of the boleto's notary date). Only the
// local credit limit the credit dialog asked for is written afterwards, apart. No widgets: messages go
// through the message hook and the credit dialog is a function the window gives.
namespace tavil::backoffice::contas {

inline const QString kDadosGravados = QStringLiteral("Dados gravados com sucesso.");
inline const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");
inline const QString kNaoGravouMovimento =
    QStringLiteral("O sistema não gravou o lançamento no movimento diário.");
inline const QString kCampoDeveSerPreenchido = QStringLiteral("Campo %1 deve ser preenchido.");
inline const QString kPrefixoReservado = QStringLiteral("Prefixo reservado para agrupamento de contas: 9");
inline const QString kLimiteAtingido = QStringLiteral(
    "Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse o cadastro de clientes.");
inline const QString kValorInvalido = QStringLiteral("Valor inválido.");
// The highest amount the dialogs take: 999.999.999,00.
inline constexpr platform::Currency kValorMaximoConta = platform::Currency(999999999);
// The status of a receivable sent to the notary.
inline constexpr int kStatusCartorio = 13;

// The dialog's record: the columns of TB_CONTA_RECEBER it writes and the values it carries besides them.
struct TContaReceber
{
    int idContaReceber = 0;
    QString documento;
    QString historico;
    QDate emissao;
    QDate vencimento;
    platform::Currency valor;
    QString tipo = QStringLiteral("D");
    int idPortador = 0;
    int idCliente = 0;
    QString referencia; // INV_REFERENCIA
    QString nsuCartao;
    QString observacao;
    int idVenda = 0;
    int idVendedor = 0;
    int idConta = 0;
    int idContaPlanoOrigem = 0;
    int idTipoCliente = 0;
    int idContaPlano = 0; // ID_CTAPLA: the account of the credit posting
    int idMovimentoC = 0;
    int idMovimentoD = 0;
    int idStatus = 0; // TB_CTAREC_ADIC
    QDate dataStatus;
};

// The receivable by id with its status and the accounts of its postings (the credit's account is
// ID_CTAPLA); none when there is no row.
std::optional<TContaReceber> CarregaConta(platform::db::Connection &conexao, int idContaReceber);

// Manual (typed by hand): a reference that is blank or begins with "D". Only manual receivables change
// customer, amount, chart account and issue date, and only they get additional instalments.
bool ContaReceberManual(const TContaReceber &conta);

// INV_REFERENCIA of a new receivable: "D", the last four digits of the id (at least four wide), the
// document as typed left-filled with zeros to twelve characters; 17 characters (id 57, "123":
// "D0057000000000123").
QString ReferenciaContaReceber(int idContaReceber, const QString &documento);

// An amount above 999.999.999,00 becomes that, after "Valor inválido.".
platform::Currency LimitaValorConta(platform::Currency valor);

// The customer's credit just before saving (CarregaLimiteCredito).
struct TCreditoCliente
{
    platform::Currency disponivel; // available after the use at the other companies
    platform::Currency externo;    // the use at the other companies
    platform::Currency limite;     // the registered limit
};

// What the credit-limit dialog answered.
struct TRespostaLimite
{
    bool alterarBaseLocal = false;
    platform::Currency limiteAlterar;
    platform::Currency totalUso;
};

// Everything the OK needs besides the record.
struct TContextoReceber
{
    bool novo = true;                       // Tag 0
    std::optional<TContaReceber> carregada; // the stored row of a change
    int idClienteCarregado = 0;             // the customer at load
    int iContaAnterior = 0;                 // the chart account at load
    int iID_CTAPLA_ORIGEM = 0;              // the account picked or found on the credit posting
    int idContaPlanoLista = 0;              // the current row of the chart-account list
    bool manual = true;
    bool valorHabilitado = true;  // the amount box is enabled (the change's credit check)
    bool statusEscolhido = false; // the status list shows one of its entries
    QString documentoDigitado;    // the document box's text
    int idFuncionario = 0;
    QString build;
    QString vencimentoDiaUtil; // VCTO_DIA_UTIL
    bool multiEmpresaLimite = false;
    int contaCtasReceber = 0; // CTA_CTAS_RECEBER
    QString nomeCliente;
    QString cpfCnpjCliente;
    // The use at the other companies (ConsultaLimiteCreditoMultiEmpresa), asked only when limits are shared.
    std::function<platform::Currency(const QString &cpfCnpj)> limiteExterno;
    // The credit-limit dialog (TFormLimiteCredito, Tag 1), shown only when limits are shared.
    std::function<TRespostaLimite(platform::Currency valor)> dialogoLimite;
    TParcelasAdicionais parcelas;
};

// Where the window puts the focus after a refused OK.
enum class TFocoConta { Nenhum, Documento, Status, DataStatus, Conta, CentroCustos };

struct TResultadoGravacao
{
    bool gravado = false;
    int idConta = 0;        // the first record's id
    QList<int> idsParcelas; // the additional instalments'
    TFocoConta foco = TFocoConta::Nenhum;
    QString documento; // the document box's text after the checks
};

// The customer's credit (step "CarregaLimiteCredito").
TCreditoCliente CarregaLimiteCredito(const TContaReceber &conta, const TContextoReceber &contexto);

// OK of the receivable dialog.
TResultadoGravacao GravaContaReceberDialogo(platform::db::Connection &conexao, const TContaReceber &conta,
                                            const TContextoReceber &contexto);

} // namespace tavil::backoffice::contas
