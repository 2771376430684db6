// What the files of the document import share: the line helpers (values, product, serials and lots, stock
// checks, line choice) and the loaders of each origin, called by the walk in importacao_documentos.cpp.
#pragma once

#include "backoffice/documents/sale/imports/importacao_documentos.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <QDate>

#include "shared/routines/business/import_stock.h"
#include "backoffice/documents/sale/imports/lotes_automaticos.h"
#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/contexto_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/business/composition_yield.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using shared::TVerificacaoEstoque;
using shared::VerificaEstoqueItemDAV;
using platform::dataset::ClientDataSet;
using platform::db::Query;
using sale::TDadosNFVenda;

namespace importacao {

const QString kJaImportado = QStringLiteral("Esse documento já foi importado.");

const QString kJaImportadoAnteriormente =
    QStringLiteral("O documento selecionado já foi importado anteriormente.");

inline void Define(ClientDataSet &ds, const char *campo, const QVariant &valor)
{
    ds.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

inline void DefineValor(ClientDataSet &ds, const char *campo, Currency valor)
{
    ds.fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
}

inline Currency Valor(const ClientDataSet &ds, const char *campo)
{
    return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

// Adds to a header amount (the header put into edit state).
inline void SomaCabecalho(ClientDataSet &cab, const char *campo, Currency valor)
{
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    DefineValor(cab, campo, Valor(cab, campo) + valor);
}

inline void DefineCabecalho(ClientDataSet &cab, const char *campo, const QVariant &valor)
{
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    Define(cab, campo, valor);
}

// Where a kept line came from, for its lots, serials and locations: a DAV's (ID_PEDIDO, ID_ITEMPED) or 0.
struct TOrigemLinha
{
    int idPedido = 0;
    int idItemPedido = 0;
};

// How the load of one document ended.
struct TCarga
{
    // Cancelado: this document only, its lines removed; CancelaTudo: the whole import, its lines removed.
    enum Fim { Tomado, Encerra, Cancelado, CancelaTudo } fim = Tomado;
    QString mensagem; // shown by the walk (Encerra); Cancelado has shown its own
    platform::MessageKind tipo = platform::MessageKind::Information;
};

inline TCarga Encerra(const QString &mensagem,
                      platform::MessageKind tipo = platform::MessageKind::Information)
{
    return {TCarga::Encerra, mensagem, tipo};
}

inline bool Pergunta(const QString &texto, const QString &titulo = QStringLiteral("Atenção"))
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

inline QString Quantidade(Currency q)
{
    return platform::CurrToStr(q);
}

// What one import carries from document to document: the item choice, each product's demand over the
// documents read so far, the products whose shortage was already told and the invoice as it was before.
struct TContextoImportacao
{
    int escolha = 5;              // 3 products only, 4 services only, 5 everything
    bool estoqueNegativo = false; // VENDAS_ESTOQUE_NEGATIVO "S"
    bool conferirPedidos = false; // order lines: negative stock not allowed and a CFOP moving stock
    std::map<int, Currency> demanda;
    std::set<int> avisados; // products whose shortage message was shown for the current document
    int recusadosDocumento = 0;
    int recusados = 0;
    std::set<int> semQuantidade; // DAVs and service orders all of whose lines were refused
    int itensLocacao = 0; // rental items taken
    int linhasAntes = 0, numeroAntes = 0;
    bool tabelaPrecosItem = false;   // an order line read named a price table
    bool convenioPerguntado = false; // the agreement's question was asked in this import
    bool aderiuConvenio = false;     // ... and answered Yes
    bool valorOriginal = false; // the nature's ACRES_ITEM_COMP_DESO "S": order lines keep their unit value
    std::optional<Currency> aliquotaSTDestino; // TB_TAXAST_SIS of the destination (else the emitter's) state
};

inline QString S(Currency q)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), q);
}

// A product's stock as the checks read it.
struct TEstoqueProduto
{
    Currency atual, reservado;
    bool servico = false;
    bool inativo = false;
    QString descricao;
};

// How the stock check of one line ended.
enum class TEstoqueLinha { Passa, Recusada, CancelaImportacao };

inline int RecursoDaOrigem(int origem)
{
    using namespace tavil::shared;
    switch (origem) {
    case oiCupom:
        return trec81_NFVenda_ImpDoc_Cupom;
    case oiNFCeSAT:
        return trec82_NFVenda_ImpDoc_NFCe_SAT;
    case oiDAV:
        return trec83_NFVenda_ImpDoc_DAV;
    case oiPreVenda:
        return trec84_NFVenda_ImpDoc_Pre_Venda;
    case oiDAVOS:
        return trec85_NFVenda_ImpDoc_DAV_OS;
    case 9:
        return trec155_NFVenda_ImpDoc_Itens_NFCompra;
    default:
        return 0;
    }
}

// True when a live line of the invoice holds `valor` in `campo`.
bool LinhaComValor(const TDadosNFVenda &dados, const char *campo, int valor);

// The "Venda Interna" box after a line left out for its missing product or after a coupon line: with no line
// left it follows whether the customer's state differs from the emitter's; with lines it is disabled.
void RegraVendaInterna(TDadosNFVenda &dados);

// The product of a new line, when it exists and is active (false removes the line): its codes, rates and
// remark (with bAtribuirInfComplementar), the consumer document's CSOSN and CST for a buyer who is not a
// contributor or is exempt, its own CFOP (else the invoice's), and for the destination state (the
// customer's, else sEstado; none when blank) the product's MVA of that state and the CST of that state of
// the rate code (ID_CTI, or ID_CTI_CFE for the consumer).
bool CarregaProdutoNoItem(platform::db::Connection &conexao, TDadosNFVenda &dados, int idIdentificador);

// Whether the product of a new DAV, service-order or kit line is made at sale from a composition (the
// compositions keep the one chosen); a composed product kept by serial or by lots chosen by hand is refused
// with its message. False without compositions.
bool LinhaComposta(const TPassosImportacao &passos, int idProduto);

// What the current line of a composed product must produce, recorded by the compositions with the line's
// number and quantity. Raw materials missing show their message and raise items::EAbortSilencioso, which
// ends the import.
void ConfirmaLinhaComposta(const TPassosImportacao &passos, const TDadosNFVenda &dados, int idProduto);

// The serials a source line sold (`sql` gives ID_SERIAL, NUM_SERIAL for :DOC and :ITEM) as serial rows of
// the current line. With `conferirAtivo` a serial no longer active is reported and left out.
void SeriaisDaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, const QString &sql, int idDoc,
                    int idItem, bool conferirAtivo);

// Appends a lot row for the current line, or (same line and lot already listed) replaces its quantities.
void GravaLoteLinha(TDadosNFVenda &dados, int idProduto, int numItem, int idLote, const QString &numLote,
                    const QDate &validade, Currency qtdAtual, Currency qtidade);

// The lots of a kept line whose product sells by lots: a DAV line's own lots when it chose any; otherwise
// products with lots chosen by hand open the item editor (the window's step) and the others spread the line's
// quantity over the product's lots with stock or not expired, by expiry date, every listed lot getting its
// row (those that got nothing with 0). A DAV line of a product with stock locations takes the DAV line's.
void LotesDaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, int idProduto,
                  const TPassosImportacao &passos, const TOrigemLinha &origem);

// A coupon's lines; the header takes payment form and plan 1, the coupon's discount and additions.
QString CarregaCupom(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc);

// An NFC-e or SAT sale's lines with their own values and discounts; payment form and plan 1, and the
// document's discount, expenses, insurance and freight added to the header.
QString CarregaNFCeSAT(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc);

// Removes the lines appended after the first `linhasAntes`, giving their numbers back.
void RemoveLinhasDesde(TDadosNFVenda &dados, int linhasAntes, int numeroAntes);

// A line whose CST ends in "60" or whose CSOSN is "500" marks the invoice as having substitution.
void MarcaSubstituicao(TDadosNFVenda &dados);

// A kit's items, each quantity and total times the kit quantity.
TCarga CarregaKit(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                  const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos);

// The destination's ST rate, on every order, rental and prescription line.
void DefineAliquotaSTDestino(ClientDataSet &itens, const TContextoImportacao &ctx);

// What every order line (DAV or service-order DAV) shares before its post: the destination's ST rate and the
// source line's wholesale quantity and price kind (both null unless the quantity is above 0).
void DefineLinhaPedido(ClientDataSet &itens, const TContextoImportacao &ctx, Query &q);

// The customer's agreement discount on the current order line (its VLR_TOTAL and VLR_DESC set; `descOrigem`
// the source line's discount): asked once per import, the answer kept for the later lines; a line whose own
// discount leaves no margin keeps its total, with the notice.
void DescontoConvenio(platform::db::Connection &conexao, TDadosNFVenda &dados, TContextoImportacao &ctx,
                      const TOpcoesImportacao &opcoes, int idCliente, Currency descOrigem);

// After a kept order line's post: its unit value stored for the relief add-on when the nature asks for it.
void GuardaValorOriginal(TDadosNFVenda &dados, const TContextoImportacao &ctx);

// A rental's items at their cost; with services among them the user chooses which items come.
TCarga CarregaLocacao(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                      TContextoImportacao &ctx, const TPassosImportacao &passos);

// Whether the invoice's own stock rules apply to the import: negative stock not allowed and a CFOP that
// moves stock.
bool ConfereEstoque(platform::db::Connection &conexao, const TDadosNFVenda &dados);

// A prescription's lenses and frame, one unit each at the prescription's value less its discount; under a
// price table that discounts lines the unit is raised so that the table's discount comes off the raised
// price. A product short of stock cancels this prescription's import only: its lines go, the walk goes on.
TCarga CarregaReceita(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                      const TOpcoesImportacao &opcoes, TContextoImportacao &ctx,
                      std::map<int, Currency> &demanda, const TPassosImportacao &passos);

// The FCP rate of the destination on the lines of this import that are not coupon or NFC-e/SAT lines, when
// the interstate sharing applies to the invoice and it has a customer: 0, or the customer's state's rate of
// the FCP rate code of the line's stock row, rounded to the price decimals.
void CarregaFCPDestinoItens(platform::db::Connection &conexao, TDadosNFVenda &dados, int linhasAntes);

// The import's reading of the nature (ACRES_ITEM_COMP_DESO).
void LeRegrasPedido(platform::db::Connection &conexao, const TDadosNFVenda &dados, TContextoImportacao &ctx);

// The destination's ST rate for the document being read, once its customer is on the invoice: the
// customer's state's row of TB_TAXAST_SIS, else the emitter's state's (none when the state has no row).
void LeAliquotaSTDestino(platform::db::Connection &conexao, const TDadosNFVenda &dados,
                         TContextoImportacao &ctx);

TEstoqueProduto LeEstoque(platform::db::Connection &conexao, int idProduto);

// The shortage message once per product and document, the refusal, and for a line that passes but eats
// into reserved stock the reservation question, whose No cancels the import.
TEstoqueLinha ConfereLinha(TContextoImportacao &ctx, int idProduto, const QString &descricao,
                           const TEstoqueProduto &estoque, bool falta, Currency demanda, Currency qtdItem,
                           const QString &rotulo, bool contaRecusa,
                           const shared::TQtd_Desmontar &desmontar = {});

// An order line (DAV or service-order DAV) against the stock, the demand covering every document of the
// import read so far.
TEstoqueLinha ConfereLinhaPedido(platform::db::Connection &conexao, TContextoImportacao &ctx, int idProduto,
                                 const QString &descricao, Currency qtdItem, const QString &rotulo);

// A new line for an order line (DAV or service-order DAV: its ID_IDENTIFICADOR, DESCRICAO and QTD_ITEM), its
// product loaded and checked against the stock; nullopt when the product is missing (the line gone).
std::optional<TEstoqueLinha> NovaLinhaPedido(platform::db::Connection &conexao, TDadosNFVenda &dados,
                                             TContextoImportacao &ctx, Query &q, const QString &rotulo);

// Adds the quantities of a document's lines to each product's demand (a statement with the document's id
// bound, grouped by product).
void SomaDemanda(platform::db::Connection &conexao, TContextoImportacao &ctx, const QString &sql, int id);

// The item choice of a document that has services: asked when `perguntar`, kept for the next documents.
void EscolheItens(TContextoImportacao &ctx, const TPassosImportacao &passos, bool perguntar);

bool LinhaEscolhida(const TContextoImportacao &ctx, bool servico);

// A line kept after its stock check: its lots (a DAV line's own, else chosen or allocated), its serials and
// (DAV lines) its stock locations; a refused line is removed (its number stays used) and leaves nothing.
void FechaLinha(platform::db::Connection &conexao, TDadosNFVenda &dados, TEstoqueLinha estoque, int idProduto,
                const TPassosImportacao &passos, const TOrigemLinha &origem = {});

TCarga CancelaImportacao(TDadosNFVenda &dados, const TContextoImportacao &ctx);

// Copies a document's observation into the additional information.
void JuntaObservacao(ClientDataSet &cab, const QString &obs);

// A DAV's lines; the header takes its freight, carrier, volumes and (nature with financial) payment plan.
// Lines are checked against the stock and take their automatic lots; with ECF_IMPORTAR_SERVICO "S" a DAV
// with services asks which lines to take, with any other value its services are left out.
TCarga CarregaDAV(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                  const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos);

// A pre-sale's lines at their totals (its line discounts and additions are already in them). An inactive
// product ends the import; a line short of stock is refused, one eating into reserved stock asks.
TCarga CarregaPreVenda(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                       TContextoImportacao &ctx, const TPassosImportacao &passos);

// A service order's lines (its discount carried as for DAVs, a service's own discount taken off its total),
// carrier, freight, observation and (nature with financial) payment form and plan. Services always ask which
// lines to take.
TCarga CarregaOS(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc,
                 const TOpcoesImportacao &opcoes, TContextoImportacao &ctx, const TPassosImportacao &passos);

} // namespace importacao

using namespace importacao;

} // namespace tavil::backoffice::sale_imports
