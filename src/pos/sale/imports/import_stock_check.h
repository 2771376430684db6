#pragma once

#include <functional>
#include <set>

#include <QString>

#include "platform/core/currency.h"

// The stock check of the lines an import brings into the open sale: the document's total of a product
// against its stock (less what contingency documents hold, less the reserve when reservations count),
// the automatic composition, what dismantling gives, the reserved-stock question and one message per
// product and import.
namespace tavil::pos {

using platform::Currency;

// A product's stock as its stock row gives it when the line is examined.
struct TEstoqueImportado
{
    int idIdentificador = 0;
    QString descricao;        // PROD_SERV
    Currency qtdAtual;        // QTD_ATUAL
    Currency qtdContingencia; // held by contingency documents (NFC-e mode), else 0
    Currency qtdReservada;    // QTD_RESERV
    bool composicaoPercentual = false; // some percentage composition gives this product
    Currency qtdDesmontar;    // what dismantling those compositions gives
};

struct TAcoesEstoqueImportacao
{
    // The automatic composition offered for `falta`; true when the production was made. Empty: none.
    std::function<bool(int idIdentificador, Currency falta)> produzComposicao;
    // The reserved-stock question with the details (the sale's ConfirmaVendaReservada); empty: refused.
    std::function<bool(const QString &detalhes)> confirmaReservada;
    // The shortage message.
    std::function<void(const QString &mensagem)> informa;
};

class TVerificacaoEstoqueImportacao
{
public:
    // `rotuloDocumento` names the document's quantity in the details ("Qtd. DAV: ", "Qtd. DAV-OS: ");
    // `nivelReserva` 0 leaves the reserve out, 1 and 2 count it.
    TVerificacaoEstoqueImportacao(QString rotuloDocumento, int nivelReserva, bool composicaoAuto,
                                  TAcoesEstoqueImportacao acoes);

    // A new import: no product examined yet.
    void Inicia() { m_examinados.clear(); }
    // True when the line may come in. `demanda` is the document's total of the product. A product short a
    // second time in the same import is left out without a message.
    bool Verifica(const TEstoqueImportado &estoque, Currency demanda);
    // The details text of the messages.
    QString Detalhes(const TEstoqueImportado &estoque, Currency demanda) const;

    // A blank line between the details and the closing sentence of the shortage message (pre-sales).
    bool linhaAntesDoAviso = false;

private:
    QString m_rotulo;
    int m_nivelReserva;
    bool m_composicaoAuto;
    TAcoesEstoqueImportacao m_acoes;
    std::set<int> m_examinados;
};

// A kit item's check: `qtdItem` per kit times `kits` against the stock less contingency documents less
// what the sale already holds of the product (`naVenda`); then the automatic composition of the missing
// quantity and what dismantling gives; still short: the message with "Qtd. Kit: " (needed plus what the
// sale holds) and false — only this item is left out.
bool VerificaEstoqueItemKit(const TEstoqueImportado &estoque, Currency qtdItem, Currency kits, Currency naVenda,
                            bool composicaoAuto, const TAcoesEstoqueImportacao &acoes);

inline constexpr const char *kMsgEstoqueInsuficiente = "Quantidade insuficiente em estoque.";
inline constexpr const char *kMsgImportacaoItemCancelada = "A importação desse item será cancelada.";

} // namespace tavil::pos
