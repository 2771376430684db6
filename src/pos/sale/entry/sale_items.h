#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "pos/sale/entry/grid_model.h"
#include "pos/sale/entry/product_lots.h"
#include "pos/sale/promotions/promotion_engine.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "pos/sale_data/produto_venda.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::pos {
class TGravacaoVenda;
}
namespace tavil::shared {
class TPesqTabelaPrecos;
struct TLinhaTabelaPreco;
} // namespace tavil::shared

// The open sale at the counter: it lives in the sale's recording (its open sale's value and its datasets:
// items, deleted pre-sale items), the grid being a view of its items, until the closing records it; nothing
// here writes to the database. The row builder (GeraItemCupomTela), the item cancellation and the totals are
// widget-free; the questions go through the message hook and the pickers and the supervisor through
// replaceable actions.
namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;

// The sale's settings, read once when the screen starts (parameters and station switches).
struct TParametrosVenda
{
    int casasQtd = 2;               // quantity decimals
    int casasPreco = 2;             // price decimals
    bool estoqueNegativo = true;    // VENDAS_ESTOQUE_NEGATIVO not "N": no stock check
    int nivelReserva = 0;           // NFCE_CONS_RESERVA_ESTOQUE "0", "1", "2" (anything else 0)
    bool contaContingencia = false; // NFCE_SENHA_CONTINGENCIA "S" in NFC-e mode
    QString senhaCancelamentoItem;  // NFCE_SENHA_CANCELAMENTO_ITEM
    QString padraoEtiqueta;         // TIPO_ETIQUETA_BALANCA
    bool bSolicitaQtd = false;      // ask the quantity before each item
    bool bBalanca = false;          // a scale is attached
    bool bloqueiaDescontoPromocao = false;
    bool modoRestaurante = false;
    bool composicaoAuto = false;   // bComposicao_Auto
    bool exibirLoteQtdZero = true; // EXIBIR_LOTE_QTD_ZERO not "N"

    static TParametrosVenda Le(platform::db::Connection &conexao);
};

// Nível de reserva of a parameter text.
int NivelReserva(const QString &texto);

// The fields of the lots offered to the lot picker (ID_LOTE, NUM_LOTE, DT_VALIDAD, ID_IDENTIFICADOR,
// QTD_ATUAL and the editable QTD_BAIXA), created empty.
void CriaLotesTemp(ClientDataSet &lotes);
// Appends the lot with `baixa` to take.
void AcrescentaLoteTemp(ClientDataSet &lotes, const TLoteProduto &lote, Currency baixa);

// What ringing up asks of the screen and of other windows. Empty ones: refused / nothing / 0.
struct TAcoesVenda
{
    // AutorizacaoSupervisor with the operation code and percentage.
    std::function<bool(int codigo, Currency percentual)> autoriza;
    // The supervisor-password dialog (TFormSenhaSupervisor).
    std::function<bool()> senhaSupervisor;
    std::function<void()> bipe;
    // The composition picker (Verifica_Composicao) for the quantity to produce: 0 no composition, 1 the
    // production recorded (its id in `idProducao`), 2 cancelled or failed; `producao` false = the window
    // forced open (the cashier's choice of composition items).
    std::function<int(int idIdentificador, Currency quantidade, bool producao, int &idProducao)> composicao;
    // The weight read from the scale (LePesoBalanca).
    std::function<Currency()> lePeso;
    // The serial picker over the product's available serials; false or none chosen: no item.
    std::function<bool(int idIdentificador, const QString &descricao, QStringList &seriais)> escolheSeriais;
    // The lot picker over `lotes` (QTD_BAIXA filled by the cashier).
    std::function<bool(int idIdentificador, ClientDataSet &lotes, bool apenasComSaldo)> escolheLotes;
    // The lot picker of an imported line over `lotes`, whose QTD_BAIXA must add up to `quantidade`; false
    // when cancelled.
    std::function<bool(int idIdentificador, const QString &descricao, Currency quantidade,
                       ClientDataSet &lotes)>
        escolheLotesImportados;
    // The wait window with `texto` while a document comes in (empty: closed; none given: nothing shown).
    std::function<void(const QString &texto)> aguarde;
    // The screen's product photo: shown for a product found by ringing up, the logo back before each entry.
    std::function<void(int idIdentificador)> mostraFoto;
    std::function<void()> ocultaFoto;
};

// A line's total: quantity times unit price, to 2 decimals with halves away from zero.
Currency TotalLinhaItem(Currency qtd, Currency unitario);

// What a line brought from a document (an order or a service order) sets after the product's own fields.
struct TLinhaDocumento
{
    int idItemPedido = 0;             // ID_ITEMPEDIDO (0: none)
    int idItemOs = 0;                 // ID_ITEMOS (0: none)
    int idKit = 0;                    // ID_KIT (0: none)
    int idTabPreco = 0;               // ID_TAB_PRECO (0: null)
    std::optional<Currency> prcCusto; // the line's cost, over the product's
    Currency qtdAtacado;              // above 0: QTD_ATACADO_ITEM and TP_PRC_ATACADO
    int tpPrcAtacado = 0;
    quint8 tipoLocais = 0; // the kind of LancaLocaisItem for a product with stock locations
    int codigoOrigem = 0, idItemOrigem = 0;
    QList<int> idsSeriais;   // the serials of the line
    QString idItensPreVenda; // ID_ITENSPREVENDA: the pre-sale items the line stands for ("12,13"; "0" a fee)
};

// The messages of ringing up.
inline constexpr const char *kMsgAjudaCodigo =
    "Informe o código, descrição, código de barras ou referência do produto";
inline constexpr const char *kMsgQuantidadeZerada = "Não é permitido inserir um item com quantidade zerada.";

class TVendaPdv
{
public:
    TVendaPdv(platform::db::Connection &conexao, TParametrosVenda parametros, TAcoesVenda acoes = {});
    ~TVendaPdv();
    TVendaPdv(const TVendaPdv &) = delete;
    TVendaPdv &operator=(const TVendaPdv &) = delete;

    // The data part of opening a sale: a new sale's recording with its header (subtotal 0) and a customer
    // row with ID_CLIENTE 0, no line, item counter 0, no pending F8 operation.
    void AbreVenda();
    // Drops the open sale (nothing of it was written).
    void FechaVenda();
    bool aberta() const { return m_gravacao != nullptr; }
    TGravacaoVenda &gravacao() const;
    TModeloCupom &cupom() { return m_cupom; }
    const TParametrosVenda &parametros() const { return m_parametros; }
    // The settings the next sale opens with (never changed while a sale is open).
    void DefineParametros(TParametrosVenda parametros) { m_parametros = std::move(parametros); }
    TAcoesVenda &acoes() { return m_acoes; }
    platform::db::Connection &conexao() const { return m_conexao; }

    // --- state of the item being entered (the sale screen's fields)
    int iItemCupom = 0;
    int iTipoDescAcre = 0; // F8: 1 discount %, 2 discount value, 3 surcharge %, 4 surcharge value
    Currency rDescontoAcrescimo;
    bool FProdutoPromocional = false;
    bool bMontarComposicao = false;
    bool bNFCe_5949 = false;
    QStringList sSeriaisProduto;
    // The price-table window's picker while the sale may use a table (not owned; null when none): each
    // item built takes its table, and an item under a later line of the table may not be cancelled.
    shared::TPesqTabelaPrecos *tabelaPrecos = nullptr;
    // Gives the picker the sale's items as it sees them (its DataSet_Itens) and the price decimals.
    void AtualizaLinhasTabela();
    // The sale uses a price table: the picker is in use and a table is selected.
    bool UsaTabelaPreco() const;
    // An imported line under the sale's table (no F8 operation weighs in): the table's unit price in the
    // item or its discount in `descontoTabela`, and the table to record on the line (0: the table left it).
    void AplicaTabelaLinhaImportada(TItemVendaPdv &item, Currency &descontoTabela, int &idTabela);
    ClientDataSet cdsLotesTemp; // ID_LOTE, NUM_LOTE, DT_VALIDAD, ID_IDENTIFICADOR, QTD_ATUAL, QTD_BAIXA
    // The display and the quantity and unit-value labels as the last step left them.
    QString display, textoQuantidade, textoUnitario, ajuda;
    // The promotion check of the open sale: a row per whole unit of each item, emptied when a sale opens.
    promocoes::TMotorPromocoes promocoes;

    // Builds the item of the product at the quantity and unit price the entry settled (the description
    // with the grade levels) or drops it; true when a row was added.
    bool GeraItemCupomTela(const TProdutoVenda &produto, Currency quantidade, Currency unitario);
    // Appends a document's line as it stands (no stock check, no question): the item made of the product
    // and the line, the discount given, the lots in cdsLotesTemp with QTD_BAIXA, and what `documento`
    // sets; the product's taxes, the total and the grid lines follow.
    void AcrescentaLinhaDocumento(TItemVendaPdv item, Currency desconto, const TLinhaDocumento &documento);
    // The amount of the pending F8 operation for this item.
    Currency ValorDescontoAcrescimo(Currency quantidade, Currency unitario) const;
    // The question of a stock held only by the reserve; level 2 also asks the supervisor's password.
    bool ConfirmaVendaReservada(const QString &textoEstoque, int nivel);
    // Cancels the item with that 3-digit number: false with "Este item já foi cancelado na venda." when
    // no item has it. Undoes the item's promotion part (with "Estorno Desconto " for a manual discount),
    // appends the cancellation line and recomputes without promotions.
    bool CancelaItem(const QString &numeroItem3);
    // subtotal and descontoPromocoes again from the items.
    void RecalculaTotalNota(bool bCalculaScann);
    Currency SubTotal() const;
    // The total the screen shows: subtotal + freight + insurance + other costs.
    Currency TotalVenda() const;
    // The stock locations of an item in the recording's list: kind 0 the product's default location
    // with the quantity, kinds 1 and 2 the locations of the order or sale-invoice item the ids name.
    void LancaLocaisItem(quint8 tipo, int codigoOrigem, int idItemOrigem, int idIdentificador, int numItem,
                         Currency quantidade);
    // Shift+C: with a sale open and automatic composition on, the composition choice for the next item is
    // switched and announced; true when it was.
    bool AlternaSelecaoComposicao();
    // Drops the item being built (IgnoraItem): clears the display and the labels.
    void IgnoraItem();

    // Spreads `valor` over the lots from the current row on (the last row takes what remains).
    static void DistribuiLotes(ClientDataSet &lotes, Currency valor);

private:
    bool confirmaRepetindo(const QString &texto);
    bool verificaEstoque(const TProdutoVenda &produto, Currency quantidade, bool &composicaoTratada);
    bool aplicaDesconto(Currency linha, Currency &desconto, bool autorizar);
    // The price-table step: the table's unit price or discount for the item, and the table to record.
    void aplicaTabelaPreco(TItemVendaPdv &item, Currency &descontoTabela, int &idTabela);
    std::unique_ptr<std::vector<shared::TLinhaTabelaPreco>> m_linhasTabela;
    int m_idTabPrecoItem = 0;
    void acrescentaLinha(TItemVendaPdv novo, Currency desconto, const TLinhaDocumento *documento = nullptr);

    platform::db::Connection &m_conexao;
    TParametrosVenda m_parametros;
    TAcoesVenda m_acoes;
    std::unique_ptr<TGravacaoVenda> m_gravacao;
    TModeloCupom m_cupom;
};

} // namespace tavil::pos
