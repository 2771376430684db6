#pragma once

#include <vector>

#include <QChar>
#include <QDate>
#include <QString>

#include "platform/core/currency.h"

// The rules of a purchase order that need neither a window nor the database: its lines and their
// markers, the totals, the negative-value check, the delivery term kept in step with the date, the item
// dialog's checks and purchase suggestion, the WhatsApp text.
namespace tavil::backoffice::purchasing {

using platform::Currency;

// Markers of a line (STATUSGRAVACAO): loaded and unchanged, new, changed, deleted (kept, hidden).
inline constexpr QChar kLinhaCarregada = QLatin1Char('X');
inline constexpr QChar kLinhaNova = QLatin1Char('I');
inline constexpr QChar kLinhaAlterada = QLatin1Char('U');
inline constexpr QChar kLinhaExcluida = QLatin1Char('D');

// The statuses the system gives: a new order and a cancelled one.
inline constexpr int kStatusNovaOrdem = 6;
inline constexpr int kStatusCancelada = 1;

struct TItemOrdem
{
    int idItem = 0; // ID_PED_COMPRA_ORDEM_ITEM (0 until written)
    int idIdentificador = 0;
    Currency qtdItem;
    Currency vlrUnit;
    Currency vlrDesconto; // discount of the line in R$
    Currency vlrTotal;    // quantity x unit price, no discount
    QString observacao;
    QString prodServ; // description with its grid levels
    QString uniMedida;
    QString referencia;
    QString codNoFornecedor; // the supplier's codes joined with "/"
    QChar statusGravacao = kLinhaNova;

    bool visivel() const { return statusGravacao != kLinhaExcluida; }
};

// Quantity x unit price rounded to four decimals.
Currency TotalLinha(Currency quantidade, Currency unitario);

// A line's marker after it was changed: "U" unless it is new.
QChar MarcadorAlterado(QChar atual);

struct TTotaisOrdem
{
    Currency produtos;      // sum of the visible lines' totals
    Currency descontoItens; // sum of their discounts
    Currency liquido;       // sum of total less discount
    Currency total;         // freight + net, less the total discount when net and discount are above 0
    // A total discount above 0 that leaves freight + net - discount at 0 or below.
    bool descontoExcessivo = false;
};
TTotaisOrdem CalculaTotaisOrdem(const std::vector<TItemOrdem> &itens, Currency frete, Currency descontoTotal);

// "Valor total precisa ser maior que zero.\rRevise o valor do desconto."
QString MensagemDescontoExcessivo();

// The negative-value check of the order's and the item dialog's fields: the text without "." read as a
// number (a text that is no number is not negative).
bool ValorNegativo(const QString &texto);
QString MensagemValorNegativo(); // "Não é possível informar valor negativo."

// A typed amount ("1.234,50", "" as 0); false when it is no number.
bool LeValor(const QString &texto, Currency *valor);
// The amount as the fields show it: "1.234,50".
QString TextoValor(Currency valor);

// The delivery date shown on opening: the order's date plus the term when it is at least 1; otherwise the
// order's date for an existing order and `hoje` for a new one.
QDate DataEntregaInicial(const QDate &dataOrdem, int prazo, bool nova, const QDate &hoje);
// The term a chosen date gives: 0 for a date on or before the order's, else the whole days between them.
int PrazoDaDataEntrega(const QDate &dataOrdem, const QDate &entrega);

// The suggested purchase: without a minimum (0 or less) the average less the stock, otherwise the
// minimum less the stock plus the average. Shown only when above 0.
Currency SugestaoCompraOrdem(Currency minimo, Currency atual, Currency media);

// The item dialog's "OK" checks, in order.
enum class TVerificacaoItemOrdem {
    Ok,
    SemProduto,         // "Campo %s deve ser selecionado." with "Produto/Serviço:"
    QuantidadeInvalida, // "Campo %s inválido." with "Quantidade"
    QuantidadeExcessiva,
    UnitarioVazio,
    TotalNaoPositivo, // "Valor total precisa ser maior que zero."
    ValorZerado       // the question whether to type a value
};
TVerificacaoItemOrdem VerificaItemOrdem(bool temProduto, const QString &quantidade, const QString &unitario,
                                        const QString &desconto);

// The order number as ten digits ("0000000042").
QString NumeroOrdemDezDigitos(int ordem);
// "Olá <fornecedor>. \rVocê acaba de receber a Ordem de Compra número *<0000000042>* emitido pela empresa
// <emitente>."
QString TextoWhatsAppOrdem(const QString &fornecedor, int ordem, const QString &emitente);

// The list's edits are allowed only with the rights "11100000" in the module (no employee logged in: all).
bool PermiteEdicaoOrdens(bool funcionarioLogado, const QString &permissoes);

} // namespace tavil::backoffice::purchasing
