#pragma once

// The till's sale as one value: what the cashier rang up and closed, as it stands recorded (header, the
// consumer named on the document, the items with their taxes, lots and serials, the payments with the
// instalments they left to receive, the change, the change sent to a wallet, the cash-back moved and the
// store credit used or kept). Plain data with no database behind it: `LeVenda` reads it from the recorded
// rows; two values compare equal when every field does.

#include <optional>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include "fiscal/issuing/item_fiscal.h"
#include "platform/core/currency.h"

namespace tavil::pos {

using platform::Currency;

// The header (TB_NFVENDA) with the till it was rung up at.
struct TCabecalhoVendaPdv
{
    int id = 0; // ID_NFVENDA
    int numero = 0;
    QString serie;
    QString modelo; // "65" NFC-e, "59" CF-e SAT
    QDate emissao;
    QTime hora;     // HR_SAIDA
    QDate saida;    // DT_SAIDA
    QString status; // "E" recorded; "C" cancelled, "X" voided ...
    int idCliente = 0;
    int idVendedor = 0; // 0: none
    int idNaturezaOperacao = 0;
    QString naturezaOperacao;       // NAT_OPERACAO: the nature's text the document shows; empty: none
    int idFormaPagamento = 0;       // ID_FMAPGTO: 2 cash, 3 term, 4 card
    int idParcelamento = 0;         // ID_PARCELA; 0: none
    int idTabelaPreco = 0;          // 0: none
    int idIntermediador = 0;        // 0: none
    QString indicadorIntermediador; // IND_INTERMED
    QString indicadorPresenca;      // IND_PRES: "1" at the counter, "4" delivery
    Currency troco;
    Currency jurosParcelamento;
    QString descontoCondicional; // "S"/"N"
    QString subtraiIcmsDesonerado;
    QString informacaoComplementar; // INF_COMP_EDIT
    QString informacaoFixa;         // INF_COMP_FIXA
    int idPdv = 0;                  // the till (TB_PDV_VENDA's movement, or TB_PDV_VENDA_DIRETA)
    QString informacaoNota;         // INF_COMPLEMENTAR

    bool operator==(const TCabecalhoVendaPdv &) const = default;
};

// The fiscal document row the sale was recorded with: TB_NFE for an NFC-e, TB_SAT for a CF-e.
struct TDocumentoVendaPdv
{
    QString tipo;   // "NFCE" or "SAT"; empty when the sale has no document row
    QString chave;  // the access key (empty until the document is built)
    QString status; // the authority's or the device's status code (empty until sent)

    bool operator==(const TDocumentoVendaPdv &) const = default;
};

// An address the document's recipient is given: a customer's record or a pre-sale's registration, as
// stored (the city by its IBGE code with its name and state from the system's city table).
struct TEnderecoVendaPdv
{
    QString tipoLogradouro; // END_TIPO ("RUA", "AV." ...); none on a pre-sale registration
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    int idCidade = 0; // 0: none; 9999999 abroad
    QString cidade;
    QString uf;
    int idPais = 0; // 0: none
    QString pais;   // the country's name (TB_PAIS_SIS)
    QString ddd;    // the commercial phone
    QString telefone;

    bool operator==(const TEnderecoVendaPdv &) const = default;
};

// The pre-sale registration the consumer came with (TB_PREVENDA_CADASTRO) and the kind of the pre-sale it
// belongs to (TB_PREVENDA.TIPO; empty when it belongs to none).
struct TCadastroPreVendaPdv
{
    QString tipoPreVenda;
    TEnderecoVendaPdv endereco;

    bool operator==(const TCadastroPreVendaPdv &) const = default;
};

// The consumer the document names (TB_NFVENDA_NOME); absent when the cashier named nobody.
struct TConsumidorVendaPdv
{
    QString nome;
    QString cpfCnpj;
    QString email;
    int idPvCadastro = 0;
    std::optional<TCadastroPreVendaPdv> cadastro; // present when idPvCadastro names a registration

    bool operator==(const TConsumidorVendaPdv &) const = default;
};

struct TIcmsItemVendaPdv
{
    QString cst;
    Currency aliquota;
    Currency percentualBase;
    Currency base;
    Currency valor;
    QString codigoBeneficio;

    bool operator==(const TIcmsItemVendaPdv &) const = default;
};

// The poverty fund of the item's ICMS.
struct TFcpItemVendaPdv
{
    Currency percentual;
    Currency base;
    Currency valor;

    bool operator==(const TFcpItemVendaPdv &) const = default;
};

struct TSubstituicaoItemVendaPdv
{
    Currency mva;
    Currency percentualBase;
    // The ST withheld earlier on a CST 60 / CSOSN 500 line (its base and value for the line's quantity and
    // the destination rate); 0 on any other line.
    Currency baseRetida;
    Currency valorRetido;
    Currency aliquotaDestino;

    bool operator==(const TSubstituicaoItemVendaPdv &) const = default;
};

// PIS or COFINS of an item.
struct TContribuicaoItemVendaPdv
{
    QString cst;
    Currency aliquota;
    Currency percentualBase;
    Currency base;
    Currency valor;

    bool operator==(const TContribuicaoItemVendaPdv &) const = default;
};

// A service item's ISS.
struct TIssItemVendaPdv
{
    Currency aliquota;
    Currency base;
    Currency valor;

    bool operator==(const TIssItemVendaPdv &) const = default;
};

// The internal poverty fund's share of the item (TB_NFV_ITEM_ICMS_PARTILHA at the till: the state's rate on
// the ICMS base).
struct TFcpInternoItemVendaPdv
{
    Currency percentual;
    Currency valor;

    bool operator==(const TFcpInternoItemVendaPdv &) const = default;
};

// The list price and discount a wholesale price replaced (TB_NFV_ITEM_PRCATACADO).
struct TPrecoAtacadoItemVendaPdv
{
    Currency precoOriginal;
    Currency descontoOriginal;

    bool operator==(const TPrecoAtacadoItemVendaPdv &) const = default;
};

struct TLoteItemVendaPdv
{
    int idLote = 0;
    Currency quantidade;

    bool operator==(const TLoteItemVendaPdv &) const = default;
};

// The product's own registration as the CF-e names it (TB_ESTOQUE, TB_EST_PRODUTO) and a service's CNAE.
struct TProdutoItemVendaPdv
{
    QString unidade; // the product's unit
    QString cfop;    // the product's CFOP (CFOP_NF)
    Currency mva;    // the product's margin
    QString cnaeServico;

    bool operator==(const TProdutoItemVendaPdv &) const = default;
};

// What the sale being rung up keeps of an item beside its recorded fields, for the recording to start
// from: the product's rates and codes its tax rules read, the product's wholesale price, what the grid shows
// and where the line came from. The recording works it into the item's own fields and taxes; a sale read back
// has it empty.
struct TAbertoItemVendaPdv
{
    int idEstoque = 0;
    int idTipoItem = 0; // 9: a service
    int idKit = 0;      // the kit the item came with; 0: none
    // The product's rates and codes.
    std::optional<int> motivoDesoneracao; // the line's own relief motive when the settings name none
    int codigoBeneficioCfop = 0;
    Currency aliquotaIcms;
    std::optional<Currency> mva; // none: no substitution
    Currency aliquotaPis;
    Currency aliquotaCofins;
    Currency aliquotaTributos; // the approximate taxes' rates
    Currency aliquotaFederal;
    Currency aliquotaEstadual;
    Currency aliquotaMunicipal;
    Currency aliquotaIss;
    Currency baseIss;        // the ISS base's percentage
    Currency icmsDesonerado; // the ICMS relief the closing works out for the line
    QString cst;
    QString cstPis;
    QString cstCofins;
    QString iat;
    QString ippt;
    QString ctiCfe;
    QString ctiFcp;
    QString codigoBeneficio;
    QString codigoBeneficioCfe;
    std::optional<Currency> comissao; // the line's commission rate; none: the salesperson's
    // The list price and discount a wholesale price replaced; 0: none.
    Currency precoOriginal;
    Currency descontoOriginal;
    Currency precoAtacado; // the product's wholesale price and the quantity that gives it
    Currency quantidadeMinimaAtacado;
    QString codigoBarras;  // 14 digits
    QString itensPreVenda; // the pre-sale items the line stands for ("12,13"; "0" a fee)
    QString informacaoComplementar;
    QString descricao;             // as the grid shows it (40 characters)
    QString controlaLocais;        // "S": the product keeps stock locations
    double quantidadePromocao = 0; // the units a promotion took
    // What the grid shows of the product: its unit ("UN" when the registration's has under two letters) and
    // its whole description with the grade levels.
    QString medidaCupom;
    QString descricaoCupom;

    bool operator==(const TAbertoItemVendaPdv &) const = default;
};

// An item (TB_NFV_ITEM) with its tax rows; a tax group the item has no row of is absent. The sale being rung
// up holds its items in this form too: the recording fills in the total, the CFOP's default, the taxes and
// the commission from what `aberto` keeps.
struct TItemVendaPdv
{
    int id = 0; // ID_NFVITEM
    int numero = 0;
    int idIdentificador = 0;
    Currency quantidade;
    QString unidade;
    Currency unitario;
    Currency total; // quantity x unit price, before the discount (0 until recorded)
    // The item's own discount (by hand, F8, the price table, the header's spread) and the promotion's
    // (VLR_DESC_SCANN); the row's VLR_DESC holds them together.
    Currency descontoItem;
    Currency descontoPromocao;
    Currency frete;
    Currency seguro;
    Currency despesas;
    Currency custo;
    Currency custoMedio;
    QString cf;
    QString cfop; // in the sale being rung up the product's (empty: the recording's default)
    QString csosn;
    QString referencia;
    int idTabelaPreco = 0;
    Currency tributosAproximados; // VLR_TOTTRIB
    Currency tributosFederais;
    Currency tributosEstaduais;
    Currency tributosMunicipais;
    int motivoDesoneracao = 0; // 0: no relief
    Currency icmsDesonerado;
    Currency comissao; // the commission's percentage; 0: none
    QString observacao;
    std::optional<TIcmsItemVendaPdv> icms;
    std::optional<TFcpItemVendaPdv> fcp;
    std::optional<TSubstituicaoItemVendaPdv> substituicao;
    std::optional<TContribuicaoItemVendaPdv> pis;
    std::optional<TContribuicaoItemVendaPdv> cofins;
    std::optional<TIssItemVendaPdv> iss;
    std::vector<TLoteItemVendaPdv> lotes;
    QList<int> seriais; // ID_SERIAL, ascending
    // What the fiscal documents read of the item: the product's fiscal description with its fuel row and
    // the batches with their dates, and every tax column as the sale's item view (V_NFV_ITEM) gives it.
    fiscal::TItemFiscal fiscal;
    TProdutoItemVendaPdv produto;
    QStringList numerosSerie;      // the serial numbers sold, as stored
    int codigoPromocao = 0;        // CODPROMOSCANNTECH: the promotion that gave descontoPromocao
    bool comprovanteTroca = false; // IMP_COMP_TROCA: an exchange voucher is printed for the item
    // QTD_ATACADO: the quantity that set the wholesale price; 0: none.
    Currency quantidadeAtacado;
    // TP_PRC_ATACADO, with the quantity; in the sale being rung up the product's kind whatever the quantity.
    int tipoPrecoAtacado = 0;
    int idContaReceberRemessa = 0; // ID_CTAREC_NFCE5949: the shipment's receivable the item settles; 0: none
    std::optional<TFcpInternoItemVendaPdv> fcpInterno;
    std::optional<TPrecoAtacadoItemVendaPdv> precoAtacado;
    // The documents the item came from: an order's item, pre-sale items (ascending), a service order's item.
    int idItemPedido = 0;
    QList<int> itensPreVenda;
    int idItemOs = 0;
    TAbertoItemVendaPdv aberto;

    bool servico() const { return aberto.idTipoItem == 9; }
    // Quantity x unit price, rounded to cents.
    Currency TotalBruto() const;
    // The item's own discount and the promotion's together: the discount its document line gives, which
    // comes off the item's tax bases.
    Currency DescontoTotal() const { return descontoItem + descontoPromocao; }

    bool operator==(const TItemVendaPdv &) const = default;
};

// The card data of a payment (TB_NFCE_BANDEIRA with its brand and administrator's names and the
// administrator's registered CPF or CNPJ).
struct TCartaoPagamentoVendaPdv
{
    QString bandeira;
    QString administradora;
    QString cpfCnpjAdministradora;
    int formaEnvio = 0; // 0 not integrated; 1 the TEF's authorisation code is the card's
    QString numeroAutorizacao;
    int idBandeira = 0;       // 0: none
    int idAdministradora = 0; // 0: none
    QString stoneId;          // the POS terminal's transaction, order and charge ids and serial
    QString pedidoId;
    QString cobrancaId;
    QString posSerial;
    QString informacaoManual; // INF_MANUAL "S"/"N": the card typed in by hand; empty: not told

    bool operator==(const TCartaoPagamentoVendaPdv &) const = default;
};

// A payment row (TB_NFVENDA_FMAPAGTO_NFCE): what came in by one form, the change taken off the cash, with
// what the documents say of it: the form's fiscal code and name (TB_FORMA_PAGTO_NFCE), the plan's number of
// instalments (TB_PARCELAMENTO), the card data and Ceará's validator's financial institution.
struct TPagamentoVendaPdv
{
    int id = 0;      // ID_NUMPAG
    int idForma = 0; // ID_FMANFCE: 1 cash, 3 credit card, 4 debit card, 5 term ...
    int idParcelamento = 0;
    Currency valor;
    QString meio; // MEIO_PAGTO
    QString tefBin;
    QString tefCodigoCartao;
    QString tefAutorizacao;
    QString pixAutorizacao;
    QString transacaoConfirmada;  // "S"/"N"; empty when the payment has no electronic transaction
    bool formaCadastrada = false; // the form has its TB_FORMA_PAGTO_NFCE row
    QString codigoFiscal;         // its ID_NFCE ("01" cash, "03" credit card, "17" PIX ...)
    QString descricao;            // its DESCRICAO
    bool planoCadastrado = false; // the plan has its TB_PARCELAMENTO row
    QString parcelasPlano;        // its N_PARCELAS as stored (empty when null)
    std::optional<TCartaoPagamentoVendaPdv> cartao;
    QString instituicaoFinanceira; // TB_VFPE.INSTITUICAO_FINANCEIRA
    Currency saque;                // cash a debit card took out (TB_NFVENDA_FMAPAGTO_NFCE_SAQUE)

    bool operator==(const TPagamentoVendaPdv &) const = default;
};

// An instalment the sale left to receive (TB_CONTA_RECEBER through TB_NFV_CTAREC).
struct TParcelaVendaPdv
{
    int id = 0;              // ID_CTAREC
    QString numeroPagamento; // the payment row it came from (TB_NFV_CTAREC.ID_NUMPAG)
    int idCliente = 0;
    int idPortador = 0;
    QString documento;
    QDate vencimento;
    Currency valor;
    bool recebida = false; // settled with the sale (a card's or PIX's instalment due today ...)
    QString historico;
    QString referencia; // INV_REFERENCIA: the kind ("N", "B" debit, "C" credit), model, series, number, order
    QString nsu;        // NSU_CARTAO: the card transaction's number
    QDate emissao;
    int idContaBancaria = 0;    // ID_CONTA: the bank account it is paid into; 0: none
    int idContaPlanoOrigem = 0; // ID_CTAPLA_ORIGEM: the sales account; 0: none
    int idVendedor = 0;
    int idTipoCliente = 0; // 0: none
    int idVenda = 0;       // ID_VENDA: the telesales order; 0: none

    bool operator==(const TParcelaVendaPdv &) const = default;
};

// The change sent to the customer's wallet, or a charge paid from it (TB_NFVENDA_TROCO_SIMPLES).
struct TTrocoCarteiraVendaPdv
{
    QString cpf;
    Currency valor;
    QString operacao; // "C" a charge that paid the sale, "D" the change deposited

    bool operator==(const TTrocoCarteiraVendaPdv &) const = default;
};

// Cash-back the sale moved for its customer (TB_CASHBACK_CLI): earned (credit) or spent (debit).
struct TCashbackVendaPdv
{
    int idCashback = 0;
    int idCliente = 0;
    Currency credito;
    Currency debito;

    bool operator==(const TCashbackVendaPdv &) const = default;
};

// Store credit the sale moved (TB_CRED_CLI): spent on it (debit) or its change kept as credit.
struct TCreditoVendaPdv
{
    int idCliente = 0;
    Currency credito;
    Currency debito;
    bool trocoDaVenda = false; // the sale's change kept as credit

    bool operator==(const TCreditoVendaPdv &) const = default;
};

// The document's totals as the sale's view computes them over its items (V_NFV), and the services'
// withheld taxes.
struct TTotaisVendaPdv
{
    Currency tributosAproximados; // TOT_TOTTRIB
    Currency totalNota;           // TOT_NF
    Currency servicos;            // TOT_SERVICO
    Currency baseISS;
    Currency iss;
    Currency pisServicos;
    Currency cofinsServicos;
    Currency retencaoCSLL; // TB_NFV_ITEM_ISS.RET_CSLL of every item
    Currency retencaoIRRF;
    Currency totalCabecalho; // the header's VLR_TOTAL once it is filled; 0 until then

    bool operator==(const TTotaisVendaPdv &) const = default;
};

// The marketplace intermediary the header names (TB_INTERMED_MKTPLACE with its customer's document).
struct TIntermediadorVendaPdv
{
    QString cpfCnpj;
    QString identificacaoUsuario; // IDENT_USUARIO

    bool operator==(const TIntermediadorVendaPdv &) const = default;
};

// The registered customer's standing the receipt and the reopening read (TB_CLIENTE): the cash-back
// programme the customer is in and the credit limit on record.
struct TContaClienteVendaPdv
{
    int idCashback = 0; // 0: in no programme
    Currency limite;

    bool operator==(const TContaClienteVendaPdv &) const = default;
};

// The seller the header names (TB_FUNCIONARIO).
struct TVendedorVendaPdv
{
    QString nome;
    QString apelido;

    bool operator==(const TVendedorVendaPdv &) const = default;
};

struct TDadosVendaPdv
{
    TCabecalhoVendaPdv cabecalho;
    TDocumentoVendaPdv documento;
    std::optional<TConsumidorVendaPdv> consumidor;
    // The registered customer's address (TB_CLIENTE), present when the header names a customer on record.
    std::optional<TEnderecoVendaPdv> enderecoCliente;
    std::optional<TContaClienteVendaPdv> contaCliente; // present with enderecoCliente
    std::optional<TVendedorVendaPdv> vendedor;         // present when the header's seller is on record
    bool comprovanteTrocaImpresso = false;             // IMP_COMP_TROCA: an exchange voucher was printed
    std::vector<TItemVendaPdv> itens;           // by item number
    std::vector<TPagamentoVendaPdv> pagamentos; // in the order recorded
    std::vector<TParcelaVendaPdv> parcelas;     // in the order recorded
    std::vector<TTrocoCarteiraVendaPdv> trocoCarteira;
    std::vector<TCashbackVendaPdv> cashback;
    std::vector<TCreditoVendaPdv> creditos;
    TTotaisVendaPdv totais;
    std::optional<TIntermediadorVendaPdv> intermediador; // present when the header's one is on record

    // The document's additional text: the header's fixed text, else its complementary text (V_NFV_CMPL).
    QString ComplementoDocumento() const;
    // What the items add up to: their totals, their discounts, and totals less discounts plus freight,
    // insurance and other costs.
    Currency TotalProdutos() const;
    Currency TotalDescontos() const;
    Currency TotalVenda() const;
    // What the payments brought in (the change already taken off the cash).
    Currency TotalPago() const;
    // The first payment (by key) whose card went through an integrated transfer (the card row's send form
    // 1, 3 or 4), the one whose transfer must be confirmed before the document is sent; null when none.
    const TPagamentoVendaPdv *PagamentoTefIntegrado() const;
    // Whether a payment is of the fiscal form `idForma` (ID_FMANFCE: 1 cash, 2 cheque, 11 change to a wallet
    // ...).
    bool TemPagamentoDaForma(int idForma) const;

    bool operator==(const TDadosVendaPdv &) const = default;
};

} // namespace tavil::pos
