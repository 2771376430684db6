#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QList>
#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/imports/order_header_import.h"

// An order or quote (DAV) brought into the open sale: its header, then its lines with the stock check of
// the order's total per product, the order's serials, lots and stock locations, and the price-table
// notice. Nothing is written to the order; the recording marks it delivered.
namespace tavil::pos {

class TVendaPdv;

// The answer to "Deseja importar:" when the order holds service lines.
enum class EscolhaServicosDav { Todos, Produtos, Servicos, Nenhum };

struct TOpcoesImportacaoDav
{
    bool estoqueNegativo = true;    // VENDAS_ESTOQUE_NEGATIVO "S": no stock check
    bool solicitaSerial = false;    // DAV-SOLICITA-SERIAL "S": the order's own serials
    bool importaServico = false;    // ECF_IMPORTAR_SERVICO "S"
    int nivelReserva = 0;           // NFCE_CONS_RESERVA_ESTOQUE
    bool composicaoAuto = false;
    bool contaContingencia = false; // NFC-e mode: contingency documents hold stock

    static TOpcoesImportacaoDav Le(platform::db::Connection &conexao);
};

struct TAcoesImportacaoDav
{
    // "Deseja importar:" ("Produtos", "Serviços", "Todos"); empty: every line.
    std::function<EscolhaServicosDav()> escolheServicos;
    // Loads a registered customer into the sale (CarregaClienteVenda).
    std::function<void(int idCliente)> carregaCliente;
    // The automatic composition of a short product; true when produced.
    std::function<bool(int idIdentificador, platform::Currency falta)> produzComposicao;
    // The seller's name shown in the footer after the seller step.
    std::function<void(const QString &nomeVendedor)> mostraVendedor;
    // The document's price table becomes the sale's manual table (0: none) and the footer shows it.
    std::function<void(int idTabPreco)> defineTabelaPreco;
    // The notice of an imported document's price table, worded by the screen's price-table frame for
    // `documento` ("DAV", "Itens do DAV"...), with its note on a table that is inactive or not in use.
    std::function<void(const QString &documento)> avisaTabelaPreco;
    // A reopened sale's table (0: none): the screen's table window freed and, for a table, made again
    // with that table chosen as by hand.
    std::function<void(int idTabPreco)> tabelaReaberta;
    // The screen back to its logo after a pre-sale line's shortage message (OcultaFotoProduto).
    std::function<void()> ocultaFoto;
};

inline constexpr const char *kTituloEscolhaServicos = "Selecione os itens a serem importados";
inline constexpr const char *kPerguntaEscolhaServicos = "Deseja importar:";
inline constexpr const char *kRotuloQtdDav = "Qtd. DAV: ";
inline constexpr const char *kAguardeImportando =
    "Aguarde, importando dados para o cupom fiscal eletrônico...";

struct TResultadoImportacaoDav
{
    ResultadoCabecalhoPedido cabecalho = ResultadoCabecalhoPedido::NaoEncontrado;
    int linhasImportadas = 0;
    int linhasRecusadas = 0;
};

// How a kind of document gives its lines.
// The message of a line left out for want of stock, shown, then the screen's product photo giving way to
// the logo (`acoes.ocultaFoto`), as every import shows it.
std::function<void(const QString &)> InformaFaltaImportacao(const TAcoesImportacaoDav &acoes);

struct TDocumentoLinhas
{
    QString linhas;  // :P the document; ID_ITEM, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_DESC, PRC_CUSTO,
                     // ID_TAB_PRECO, QTD_ATACADO_ITEM, TP_PRC_ATACADO, TIPO_ITEM (the product's)
    QString seriais; // :I the line; ID_SERIAL
    QString lotes;   // :I the line; ID_LOTE and the quantity (empty: the product's lots by expiry)
    QString rotulo;  // the document's quantity in the stock messages
    int nivelReserva = 0;
    bool seriaisDoDocumento = true; // false: the cashier chooses a serial product's serials
    quint8 tipoLocais = 0;
    bool pedido = false; // the origin is ID_ITEMPEDIDO (else ID_ITEMOS)
    bool linhaAntesDoAviso = false; // a blank line before the shortage message's closing sentence

    static TDocumentoLinhas Pedido(const TOpcoesImportacaoDav &opcoes);
    static TDocumentoLinhas OrdemServico();
};

struct TItemVendaPdv;
struct TProdutoVenda;
// The steps of one imported line (the product read by LeProdutoEstoque, whatever its status).
// The serials: the document's own when `doc.seriaisDoDocumento`, else for a serial product the cashier's
// choice (the quantity becomes their number); false leaves the line out with the warning.
// A line's discount (`desconto`) not below its total at the chosen number of serials is dropped when the
// cashier says so; otherwise the line is left out with its warning.
bool SeriaisLinhaImportada(TVendaPdv &venda, const TDocumentoLinhas &doc, int idItem, int idProduto,
                           const QString &descricao, TItemVendaPdv &item, platform::Currency &desconto,
                           QList<int> &seriais);
// The open item of an imported line: the product with its description and unit, at the document's quantity
// and unit price.
TItemVendaPdv ItemImportado(const TProdutoVenda &produto, platform::Currency quantidade,
                            platform::Currency unitario);
// The lots in the sale's cdsLotesTemp: the document's rows, else the product's lots by expiry, spread by
// themselves or chosen in the lot picker when the product's lots are written off by hand.
void LotesLinhaImportada(TVendaPdv &venda, const TDocumentoLinhas &doc, int idItem, int idProduto,
                         const QString &descricao, platform::Currency quantidade);

// The lines of a document into the open sale, those `escolha` takes: the stock check of the document's
// total per product, serials, lots and stock locations as `doc` says.
TResultadoImportacaoDav ImportaLinhasDocumento(TVendaPdv &venda, int idDocumento, const TDocumentoLinhas &doc,
                                               EscolhaServicosDav escolha, const TOpcoesImportacaoDav &opcoes,
                                               const TAcoesImportacaoDav &acoes, bool *linhasComTabela = nullptr);

// The lines of order `idPedido` into the open sale (its header already in). Returns how many came in
// and how many were refused; `linhasComTabela` tells whether some line carried a price table.
TResultadoImportacaoDav ImportaLinhasPedido(TVendaPdv &venda, int idPedido, const TOpcoesImportacaoDav &opcoes,
                                            const TAcoesImportacaoDav &acoes, bool *linhasComTabela = nullptr);

// The seller step of an import (VerificaVendedorImportacao): the sale's state before the document
// comes in, then the decision, the question naming both sellers and the footer's name.
TEstadoVendedorImportacao EstadoVendedorVenda(TVendaPdv &venda);
void AplicaVendedorImportacao(TVendaPdv &venda, int idVendedorDocumento, const TEstadoVendedorImportacao &estado,
                              const TAcoesImportacaoDav &acoes);

// The plan and customer of a document's header: a term plan (payment form 3) becomes the sale's
// idParcelaPrazo; a registered customer (above 0) is loaded into the sale.
void AplicaPlanoClienteDocumento(TVendaPdv &venda, int idFormaPagamento, int idParcela, int idCliente,
                                 const TAcoesImportacaoDav &acoes);

// The document's price table on the sale's header and its notice ("DAV", "DAV-OS").
// With a table on the document or on some line, `defineTabelaPreco` (when given) takes the document's.
void AplicaTabelaPrecoDocumento(TVendaPdv &venda, int idTabPreco, bool linhasComTabela, const QString &palavra,
                                const TAcoesImportacaoDav &acoes = {});
// Where an import starts in the sale: the next item number and the size of the sale's list of the documents
// of its kind.
struct TInicioImportacao
{
    int primeiroItem = 1;
    std::size_t documentos = 0;
    template <class TDocumento>
    TInicioImportacao(TVendaPdv &venda, const std::vector<TDocumento> &lista)
        : TInicioImportacao(venda, lista.size())
    {
    }
    TInicioImportacao(TVendaPdv &venda, std::size_t documentos);
};
// Takes out what the import added: the items from the first item on and their grid lines ...
void DesfazItensImportacao(TVendaPdv &venda, const TInicioImportacao &inicio);
// ... and the documents appended to the list.
template <class TDocumento>
void DesfazImportacao(TVendaPdv &venda, const TInicioImportacao &inicio, std::vector<TDocumento> &documentos)
{
    DesfazItensImportacao(venda, inicio);
    if (documentos.size() > inicio.documentos)
        documentos.resize(inicio.documentos);
}

// The orders the open sale holds (left out of later searches of the same sale).
QList<int> PedidosImportados(const TGravacaoVenda &gravacao);

// AbreCupomPedidoOrcamento: the header (seller step when `validaVendedor`, observations when
// `importaObservacao`), the lines and the price-table notice. A refused header changes nothing; a database
// error takes out what this import added to the sale before it propagates.
TResultadoImportacaoDav AbreCupomPedidoOrcamento(TVendaPdv &venda, int idPedido, bool importaObservacao,
                                                 bool validaVendedor, const TOpcoesImportacaoDav &opcoes,
                                                 const TAcoesImportacaoDav &acoes);

} // namespace tavil::pos
