// The state and the steps of one purchase save (TGravacaoNFCompra::Impl), shared by the writer's files:
// gravacao_nfcompra.cpp runs the steps in order, gravacao_nfcompra_itens.cpp writes the items with their
// stock and cost, gravacao_nfcompra_financeiro.cpp the payables and movements.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <utility>

#include <QVariant>

#include "backoffice/documents/purchase/save/campos_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::backoffice::purchase_save {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// A step that failed: its own message (shown before the general one) and the database's text.
struct TFalhaEtapaCompra
{
    QString mensagem;
    QString erroBanco;
};

// One bound value: an invalid QVariant or an empty text is NULL.
using TValor = std::pair<const char *, QVariant>;

// An item as the database holds it before an alteration is saved (what is reversed and compared).
struct TItemGravadoCompra
{
    int id = 0;
    int idIdentificador = 0;
    Currency qtdItem, conversor = Currency(1);
    int operacao = 0;
    QString cfop, estBx, cst;
    // The item's amounts: VLR_TOTAL net of its discount, as the window holds it.
    Currency vlrTotal, frete, seguro, despesa, ipi, icmsSt, fcpSt, pis, cofins;
    // The quantity that entered the stock (the converter applied).
    Currency quantidadeEstoque() const;
};

// The header of the purchase as stored before an alteration.
struct TCabecalhoGravadoCompra
{
    int numero = 0, fornecedor = 0, fmapgto = 0, parcela = 0;
    QString serie, modelo, tipoFrete;
};

// What a rewritten item keeps of its old row: its first link to an imported sale line and its returned
// sale lines.
struct TVinculosItemCompra
{
    int nfvItem = 0;
    Currency qtdNfvItem;
    struct Devolucao
    {
        int idNfvItem = 0;
        QString tipoDocto;
        QVariant quantidade;
    };
    std::vector<Devolucao> devolucoes;
};

// A payment record of the purchase: the window's key (several forms; 0 for one), form code, plan, amount.
struct TPagamentoCompra
{
    int chave = 0;
    int idFmanfce = 0;
    int idParcela = 0;
    Currency valor;
};

// A sale use of a serial removed by the serial clean-up, given back when the serial is written again.
struct TUsoSerialVenda
{
    int idIdentificador = 0;
    QString numSerial;
    int idNfvItem = 0;
};

struct TGravacaoNFCompra::Impl
{
    TGravacaoNFCompra &g;
    Transaction &t;
    ClientDataSet &cab;
    ClientDataSet &itens;
    int id = 0;
    bool nova = true;
    int totalItens = 0;
    // Read once per save: the items as the computation sees them (by number), the price decimals, the
    // margin rule, whether the nature's CFOP is a return and the write-off kind of each CFOP.
    std::map<int, backoffice::purchase::TLinhaCompra> linhas;
    int casasPreco = 2;
    bool mantemPrecoMaior = false;
    bool devolucao = false;
    std::map<QString, QString> tiposBaixa;
    // A copy of the window's stock-location entries posted in the save's transaction (handed back after the
    // commit).
    std::unique_ptr<shared::TProdutoLocais> locais;
    // The payables written, for the movements' links.
    std::vector<int> contasPagar;
    Currency totalContasPagar;
    // An alteration: the stored header and items (by ID_NFCITEM), the sale uses of the serials cleaned up,
    // and the products whose average cost is replayed once the items are rewritten.
    TCabecalhoGravadoCompra cabecalhoGravado;
    std::map<int, TItemGravadoCompra> gravados;
    std::vector<TUsoSerialVenda> usosSeriais;
    std::set<int> produtosRecalcular;
    // The products whose stock-register integrity key ("E2") was checked before the save first touched them,
    // with the answer: the valid ones get their key stored again before the commit.
    std::map<int, bool> chavesE2;
    // The store's own entry document in the sale-invoice series (gravacao_nfcompra_nota_propria.cpp): whether
    // the purchase has one, its TB_NFVENDA id and customer, and the number the window held before the series
    // gave one (given back when the save fails).
    bool notaPropria = false;
    int idNotaPropria = 0;
    int idClienteNotaPropria = 0;
    int numeroOriginal = 0;
    // The entry document's series is an NF-e series (its NF-e row is pending for the issuing).
    bool serieNFe = false;
    // The store credits of the returned sales (their receipts offered after the commit).
    std::vector<TCreditoDevolucao> creditosDevolucao;

    void etapa(TEtapaGravacaoNFCompra e, int n = 0, int total = 0, const QString &texto = QString())
    {
        if (g.m_observador)
            g.m_observador->Etapa(e, n, total, texto);
    }
    // Runs `sql` with the values bound by name; a failure with `mensagem` raises that step's failure.
    void executa(const QString &sql, std::initializer_list<TValor> valores, const QString &mensagem = QString());
    // Reads the first column of the first row of `sql` (null when none); the first column of every row as
    // integers.
    QVariant le(const QString &sql, std::initializer_list<TValor> valores);
    std::vector<int> ids(const QString &sql, std::initializer_list<TValor> valores);

    void gravaCabecalho();
    void gravaTransportador();
    void gravaCentrosCustos();
    void gravaProdutorRural();
    void gravaItens();
    void gravaFinanceiro();
    // A customer's return: the returned documents' money as decided before the save.
    void gravaDevolucoesFinanceiras();
    void gravaConsignado();
    // An alteration (gravacao_nfcompra_alteracao.cpp): the stored header and items read before anything
    // is written; the audit rows of a changed series or model.
    void leGravada();
    void auditaSerieModelo();
    void confereChaveE2(int idIdentificador);
    void regravaChavesE2();
    // The entry document: found or keyed first (an alteration re-links one recorded before), written before
    // the header (a new one takes the series' next number, also the purchase's), its NF-e row and its
    // complement rows.
    void preparaNotaPropria();
    void gravaNotaPropria();
    void gravaNFeNotaPropria();
    void gravaComplementoNotaPropria();
    // Freight bills (gravacao_nfcompra_frete.cpp): an altered purchase's linked freight bill spread over its
    // items' costs (when asked for); a freight bill linked to the purchases it carries, its value spread
    // over their items' costs and averages. The manual references to origin documents.
    void gravaFretes();
    void gravaVinculosManuais();
    // The money (gravacao_nfcompra_financeiro.cpp, gravacao_nfcompra_estorno.cpp): whether payables are
    // written at all; the payment records they hang on; for an alteration, whether those differ from what
    // is stored, and the reversal of the stored ones.
    bool escreveFinanceiro();
    std::vector<TPagamentoCompra> pagamentosAGravar();
    bool financeiroMudou(const std::vector<TPagamentoCompra> &pagamentos);
    void desfazFinanceiro();

private:
    void gravaItem(int numero, const TItemGravadoCompra *antigo, const TVinculosItemCompra &vinculos);
    void gravaImpostosItem(int idItem);
    void gravaSeriaisItem(int idItem, int numItem, const QString &tipoBaixa);
    void gravaLotesItem(int idItem, int numItem);
    void atualizaEstoqueCusto(int idItem, const QString &tipoBaixa, const TItemGravadoCompra *antigo);
    void gravaDeclaracaoItem(int idItem, int numItem);
    void gravaVinculosItem(int idItem, const TVinculosItemCompra &vinculos);
    // Adds `quantidade` to the product's stock through the CFOP's rule (an entry always; a reversal within
    // the negative-stock setting, refused naming the item).
    void movimentaEstoque(int idIdentificador, const QString &cfop, const QString &tipoBaixa, int idItem,
                          Currency quantidade);
    // The average cost stored for the product and the item (above kCustoMedioMaximo only the audit row);
    // the cost and prices of an item's product by its margins.
    void gravaCustoMedio(int idIdentificador, int idItem, Currency medio);
    // A price by its margin over `custo` (none: `atual`), kept at `atual` when higher with
    // NAO_ATUALIZAR_PV_LUCRO_MENOR, to the price decimals.
    Currency precoPelaMargem(Currency custo, Currency margem, Currency atual) const;
    // `valor` spread over the items of `compras` by their part of the total: each unit's cost (and prices)
    // gains its share; with `atualizaMedio` the product's average gains the item's part over its stock.
    void espalhaFrete(const std::vector<int> &compras, Currency valor, bool atualizaMedio);
    void atualizaCustoPrecos(const backoffice::purchase::TLinhaCompra &linha, int idEstoque, Currency venda,
                             Currency atacado, Currency margem, Currency margemAtacado);

    // An alteration: the serials of the rewritten and deleted items removed (their sale uses kept); an
    // old item row removed with its child rows, lots taken back and (deleted item) stock reversed,
    // answering what the rewritten item keeps; an unchanged item renumbered (its unit cost refreshed when
    // the freight mode changed); the average cost replayed
    // for the products changed.
    void limpaSeriais();
    TVinculosItemCompra removeItemGravado(const TItemGravadoCompra &antigo, bool excluido);
    void mantemItem(const TItemGravadoCompra &antigo, int numero);
    void recalculaCustosAlteracao();
    bool itemMudou(const TItemGravadoCompra &antigo) const;
    int notaPropriaGravada();
    int proximoNumeroSerie();
};

} // namespace tavil::backoffice::purchase_save
