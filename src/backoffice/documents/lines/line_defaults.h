#pragma once

#include <optional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The rules of the line editor's product defaults and tax fields that need no widget: the customer
// agreement's discount, which tax controls and tabs show, the value checks of the tax edits and the
// export tab of the invoice's main CFOP.
namespace tavil::backoffice::items {

using platform::Currency;

inline constexpr const char *kMsgValorNegativo = "Este campo não pode aceitar valor negativo.";

// The agreement of a customer (TB_CLIENTE.ID_CONVENIO), its first row by description.
struct TConvenio
{
    QString descricao;
    Currency desconto;
};
std::optional<TConvenio> ConvenioDoCliente(platform::db::Connection &conexao, int idCliente);
// "Confirma o desconto de 10,00% ? " and its caption "Convênio " + description.
QString PerguntaDescontoConvenio(Currency desconto);
QString TituloConvenio(const QString &descricao);
// The unit price less the agreement's percentage.
Currency UnitarioComConvenio(Currency unitario, Currency desconto);

// The ICMS-substitute value shows for CST "060" or CSOSN "500" (sale lines only).
bool MostraICMSSubstituto(const QString &cst, const QString &csosn);
// The tab "ST": an MVA above 0, a return CFOP, or, on a purchase, CST x10/x30/x60/x70 or CSOSN "500".
bool MostraAbaST(bool compra, Currency mva, bool cfopDevolucao, const QString &cst, const QString &csosn);
// The tab "Exportação" of a sale: the main CFOP begins with "7" or is one of the export-related ones.
bool MostraAbaExportacao(const QString &cfopPrincipal);

// A rate or base typed in a tax edit: true when it reads below 0 (unreadable text counts as 0).
bool TextoNegativo(const QString &texto);
// A value outside 0..maximo.
bool ForaDaFaixa(Currency valor, Currency maximo);
// The range of the ST base and value edits, of the MVA and destination ST rate, and of the FCP rate.
inline constexpr qint64 kMaximoValorST = 999999999;
inline constexpr qint64 kMaximoMVA = 500;
inline constexpr qint64 kMaximoPorcentagem = 100;
// The check of a value typed in a tax edit bound to `campo`: the non-negative rates and bases ("Este
// campo não pode aceitar valor negativo.") and the ranges of the ST values, MVA, destination ST rate and
// destination FCP rate ("Valor inválido."), with the message's kind. Nothing: accepted (or not checked).
struct TRecusaValor
{
    QString mensagem;
    platform::MessageKind tipo;
};
std::optional<TRecusaValor> RecusaValorCampo(const QString &campo, const QString &texto);

// The FCP retained by ST: rate x base / 100, four decimals half to even.
Currency ValorFCPST(Currency porFcpSt, Currency baseFcpSt);

} // namespace tavil::backoffice::items
