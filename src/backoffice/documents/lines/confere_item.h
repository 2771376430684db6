#pragma once

#include <optional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

// The OK sequence of the line-item editor without a screen. Each stage answers the refusal of the line —
// its message, how it is shown, and the tab and control (by objectName; empty: none) the editor shows
// after the message — or nothing when the line passes. The editor runs the stages in their order, with
// its own steps between them (the sale-time composition, the manager's discount, the FCI check, the
// distribution of the lots, the purchase's checks).
namespace tavil::backoffice::items {

struct TRecusaItem
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    QString aba;
    QString controle;
};

// What the sale stage reads of the line and of the editor.
struct TVendaConferida
{
    QString cfop;
    std::optional<platform::Currency> prcPromocional;
    bool bloqueiaDescontoPromocao = false;
    platform::Currency qtdItem, vlrTotal, vlrUnit;
    // A weapon type is chosen: its serial (the last one checked), barrel serial and description.
    bool arma = false;
    QString serialArma, serieCano, descricaoArma;
};

// The lots of a sale line counted against its quantity: a return, or an imported line whose lots are
// chosen by hand.
struct TLotesConferidos
{
    bool controlaLote = false; // CONTROLA_LOTE_VENDA "S"
    bool temLotes = false;     // the line has lot rows
    bool devolucao = false;    // the CFOP is a return
    bool importado = false;    // the line came from an imported document
    bool baixaManual = false;  // BAIXA_LOTE_NFV "M"
    platform::Currency somaLotes, qtdItem;
};

class ConfereItem
{
public:
    // A sale below the promotion price.
    static std::optional<TRecusaItem> Promocao(const TVendaConferida &v);
    // A sale: a transfer at zero cost, the weapon's quantity, serial and barrel.
    static std::optional<TRecusaItem> Venda(const TVendaConferida &v);
    // The unit price must have been typed.
    static std::optional<TRecusaItem> ValorUnitario(bool nulo);
    // A positive quantity, unless the line complements or adjusts a purchase.
    static std::optional<TRecusaItem> Quantidade(platform::Currency qtdItem, bool complemento,
                                                 bool ajusteCompra);
    // A serial-controlled product on a stock-moving CFOP: as many serials checked as its quantity.
    static std::optional<TRecusaItem> Seriais(platform::Currency qtdItem, int seriaisMarcados,
                                              const QString &tipoBaixaCFOP);
    // Goods need the tax-situation field of the issuer's regime (`campo` from CampoSituacaoTributaria:
    // "CSOSN", "CST" or empty) filled.
    static std::optional<TRecusaItem> SituacaoTributaria(const QString &campo, const QString &valor);
    // The lots of a return or of an imported line chosen by hand add up to the line's quantity.
    static std::optional<TRecusaItem> LotesVenda(const TLotesConferidos &l);
    // The stock places add up to the line's quantity (`compara` from ComparaQuantidadeLocais: 0 equal,
    // 2 the places are short of the quantity, otherwise the places exceed it).
    static std::optional<TRecusaItem> Locais(int compara);
    // The desoneration reason the CST accepts (0: none chosen); a refused one goes back to its combo on its
    // tab.
    static std::optional<TRecusaItem> Desoneracao(const QString &cst, int motivo);
};

} // namespace tavil::backoffice::items
