#pragma once

#include <functional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "backoffice/documents/lines/item_lots.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The sale-time composition of an invoice being edited: which composition each line produces and how
// many units, the components a line removed and the lots and serials each component consumes; at the
// invoice's save the productions are written in the save's own transaction.
namespace tavil::backoffice::items {

// Ends the caller's action without a further message (the missing raw materials were shown).
struct EAbortSilencioso
{
};

struct TProduzir
{
    int idComposicao = 0;
    Currency qtdProduzir;
    int numItem = 0;
    int idIdentificador = 0;
    int idCompPro = 0;
};
struct TItemModificado
{
    int numItem = 0;
    int idIdentif = 0;
    QString situacao; // "O" kept, "R" removed
    int idNfvItem = 0;
    int idComposicao = 0;
};
struct TLoteComp
{
    int idLote = 0;
    Currency qtd;
    int numItem = 0;
    int idIdentificador = 0;
    int idComposicao = 0;
};
struct TSerialComp
{
    int numItem = 0;
    int idSerial = 0;
    int idIdentificador = 0;
    QString numSerial;
    int idComposicao = 0;
};
// A component of the composition dialog's list.
struct TComponente
{
    int idIdentificador = 0;
    QString descricao;
    int idComposicao = 0;
    int status = 1; // 1 kept, 0 removed
    QString gradeSerie, controlaLoteVenda, baixaLoteNfv, naoAlterar, descComposicao;
    Currency qtdItem;
};

class TDMComposicao
{
public:
    explicit TDMComposicao(platform::db::Connection &conexao);

    std::vector<TProduzir> cdsProduzir;
    std::vector<TItemModificado> cdsItemModificado;
    std::vector<TLoteComp> cdsLotes;
    std::vector<TSerialComp> cdsSeriais;
    QString iIDsComposicao;
    bool bPodeAlterar = false;
    QString sSemEstoque;
    int iIDComposicao_Selecionada = 0;

    // The composition dialog's list of the line being confirmed (Seleciona_Composicao fills it).
    std::vector<TComponente> cdsComposicao;
    int numItemDialogo = 0;

    // The invoice's lines as the editor sees them (other lines of the same product), when it is open.
    struct TLinhaNota
    {
        int numItem = 0;
        int idIdentificador = 0;
        Currency qtdItem;
    };
    std::function<std::vector<TLinhaNota>()> linhasEditor;
    // Shows the composition dialog for the line (serials or manual lots missing); false when cancelled.
    std::function<bool(TDMComposicao &)> mostraDialogo;
    // The invoice's sale lots, for the balances of automatic lots (may be empty).
    std::function<std::vector<TLoteComposicao>()> lotesOutrasLinhas;

    bool VerificaComposicao(int iIDIdentificador, int iNumItem);
    Currency getQtd_Produzir(int iIDIdentificador, int iNumItem, Currency cQtd_Item);
    bool ConfirmaComposicao(int iIDComposicao, int iNumItem, int iIDIdentificador, Currency cQtd_Item);
    void Seleciona_Composicao(const QString &iIDs_Composicao);
    void LoteBaixaAutomatica(const TComponente &componente, int iIDComposicao, int iNumItem,
                             Currency cQtdProduzir);
    Currency getQtdSel_Lote(int iIDIdentificador, int iIDComposicao, int iNumItem) const;
    Currency getQtdSel_Seriais(int iIDIdentificador, int iIDComposicao, int iNumItem) const;
    void LimpaComposicao(int iNumItem);

    // Records the line's production in the caller's (the invoice save's) transaction: the removed
    // components, the production, the product's stock, the used components with their stock, serials and
    // lots, the link to the line and the composed product's cost. Any failure raises, so the caller rolls
    // the whole save back. Returns the production key, 0 when the line produces nothing.
    int GravaComposicao(platform::db::Transaction &transacao, int iID_Identificador, int iID_NumItem,
                        int iID_NFVItem, const QDateTime &HoraNF);
    // At the end of the save: the average cost of each product produced, weighing in the production at
    // the average cost of its used components (nothing taken out of stock). Raises on failure.
    void Calcula_Custo_Medio(platform::db::Transaction &transacao);
    // Removes the links of a saved line that the save deletes (the production stays); raises on failure.
    void ExcluirComposicao(platform::db::Transaction &transacao, int iID_NFVItem);

    static constexpr const char *kMsgSerial =
        "Item composto possui controle por serial, utilize o módulo de Composição para compor mais unidades.";
    static constexpr const char *kMsgLoteManual =
        "Item composto possui controle por lote manual, utilize o módulo de Composição para compor mais "
        "unidades.";

    platform::db::Connection &conexao() const { return m_conexao; }

private:
    platform::db::Connection &m_conexao;
    bool Verifica_estoque(int iIDIdentItem, int iid_Composicao, Currency qtdComponente);
};

// The component statements of one production go through this; a deadlock is retried (50 x 30 ms) inside
// the caller's transaction, any other failure raises.
void ExecutaComRetentativa(platform::db::Transaction &transacao, const QString &sql,
                           const QVariantList &valores);

} // namespace tavil::backoffice::items
