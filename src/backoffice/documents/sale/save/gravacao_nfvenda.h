#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/core/currency.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/finance/cashback_types.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::shared {
class TProdutoLocais;
}
namespace tavil::backoffice {
using shared::TProdutoLocais;
}
namespace tavil::backoffice::items {
class TDMComposicao;
}

// Saving a sale invoice ("&Finalizar"): the checks before writing (nothing written; the first failure gives
// its message and the control to focus) and the writer that records the whole invoice in one transaction
// on the main connection: header and number, carrier, lines with their tax, sharing, remark, serial and
// lot rows, the stock of printed-form series, the receivables with their links, the electronic-document
// row; then commit, or rollback with the audit row. Widget-free: the window passes its datasets, what
// its lookups and menus show (TContextoGravacaoNFVenda) and an observer for the wait popup.
namespace tavil::backoffice::sale_save {

using backoffice::sale::TDadosNFVenda;

// The document and billed-items totals an invoice had when it was opened (for its cash-back difference).
struct TTotaisCashback
{
    platform::Currency documento;
    platform::Currency itens;
};

// What the window shows beyond the datasets: lookup texts, the chosen series, nature, payment form and
// plan, the menus, and the dialogs whose state the checks read.
struct TContextoGravacaoNFVenda
{
    // Lookup and edit texts (empty: nothing chosen).
    QString textoCliente;        // EditCliente
    QString textoSerieModelo;    // dblSerieModelo
    QString textoFormaPagamento; // dblFormaPagtoSis
    QString textoParcelamento;   // dblParcelamento
    QString textoPlanoContas;    // dblPlanoContas
    QString textoTransportadora; // dblTransportadora
    QString textoNatOperacao;    // EditNatOperacao
    QString legendaCliente = QStringLiteral("Nome / Razão social");

    // The chosen series (CDSNFVENDA_GEN_ID).
    QString serie, modelo;

    // The nature of operation: GFR "F" bills (receivables).
    QString gfrNatureza;
    // The chosen payment form (cdsFormasPgto) and plan (cdsParcelamento).
    QString descricaoFormaPagamento;
    QString utilizacaoFormaPagamento = QStringLiteral("A"); // "M" several forms
    int nParcelasPlano = 0;
    platform::Currency percentJurosPlano;
    // The header's payment form and customer as loaded (recorded invoices).
    int idFormaPagamentoCarregada = 0;
    int idClienteCarregado = 0;
    // The customer's cash-back programme when the invoice was opened (0: none; a recorded invoice that may
    // have earned cash-back keeps its customer).
    int idCashbackAbertura = 0;
    bool multiplasTinhaPrazo = false;

    // A referenced document chosen in the window's pickers and not recorded yet (manual references or an
    // import selection): an operation outside the store ("5") needs one.
    bool temDocumentoReferenciado = false;
    // The invoice complements another ("Comp. NF: ..." on the complement button).
    bool complemento = false;
    // The complement-origin picker is open (a zero invoice then needs its choice).
    bool pesquisaOrigemAberta = false;
    // The complement-origin picker's choice: the invoice complemented (0: none), the purpose chosen in it
    // ("2" complement, "3" adjustment) and the information of interest to the tax authority typed there.
    int idNFComplementada = 0;
    QString finalidadeComplemento;
    QString infAdicFisco;
    // The invoice was cloned from one whose lines have lots (bCloneLote).
    bool notaClonadaComLote = false;

    // The import picker as last confirmed in the window: its origin (TOrigemImportacao code, -1 when it
    // was not used) and, for the origin "NFe", the NF-e whose items it brought in (0 when none). The
    // imported lines themselves carry their origin (IMPORTACAO_TIPO) and document.
    int origemImportacao = -1;
    int idNFeImportada = 0;
    // Services of a service order go on service invoices (bEmiteNFSe of the main window).
    bool emiteNFSe = false;
    // The lines were brought in from purchase invoices' items (no reminder about a return's finances).
    bool itensDeNFCompra = false;

    // The price table chosen in the header's frame (0: none).
    int idTabelaPreco = 0;

    // The customer's IE situation menu: "Contribuinte" (the other two are in TEstadoNFVenda).
    bool contribuinte = false;
    // The customer's credit at the store (FvalorCreditoCliente).
    platform::Currency valorCreditoCliente;
    // bAdere_desconto_Convenio.
    bool adereDescontoConvenio = false;

    // An altered invoice as it was opened: its payments (TB_NFVENDA_FMAPAGTO_NFCE), totals and plan, for
    // the cash-back difference.
    shared::TFormasPag_Cash formasCashbackAbertura;
    TTotaisCashback totaisAbertura;
    int idParcelaAbertura = 0;

    // The financial side. The chosen form's fiscal kind (ID_FMANFCE, below 1 when none), whether the chosen
    // plan has a down payment (ENTRADA "S"), the chart account the invoice was loaded with (iid_ctapla), and
    // whether the window's payment grids hold changes since it was loaded (a recorded invoice whose
    // financial data did not change keeps its postings).
    int idFmaNFCeForma = 0;
    bool planoComEntrada = false;
    int idPlanoContasCarregado = 0;
    bool financeiroAlterado = true;
    // The receivables of every payment of a multiple-forms invoice (cdsReceberTotal of the billing section:
    // ID_CTAREC written back, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_PORTADOR, NSU_CARTAO, ID_FMANFCE,
    // ID_NUMPAG, N_PARCELAS, MEIO_PAGTO, ID_CONTA, DESC_FORMAPAGAMENTO, DOCUMENTO); none for a single form.
    platform::dataset::ClientDataSet *receberTotal = nullptr;

    // The chosen plan's payment description (DESC_FORMAPAGAMENTO of cdsParcelamento), for the bank
    // payments of the SPED register 1601.
    QString descFormaPagamentoPlano;
    // The chosen plan's description (DESCRICAO of cdsParcelamento).
    QString descricaoPlano;
    // Integrated TEF: the invoice's card payments are taken in person at the station (PagamentoPresencial
    // with the presence considered); card or PIX transactions already recorded for the invoice lock its
    // payment data (TravaPagamentosCartao limited to a recorded invoice), the first one's authorisation
    // being the NSU its receivables carry; NFE_TEF_INTEGRADO is "S"; the caption of the presence indicator.
    bool tefPresencial = false;
    bool pagamentosTEFTravados = false;
    QString numAutPrimeiroTEF;
    bool tefIntegrado = false;
    QString legendaIndPres = QStringLiteral("Indicador de Presença:");
    // The "Calcular ST última compra" button is enabled (the save recomputes the ST when the parameter
    // NFE_ST_ULTIMA_COMPRA_AUT is "S").
    bool calculaSTHabilitado = true;
    // Asks for the supervisor's or manager's password (an overdue customer buying on credit); true when a
    // valid one was given. None: the sale is not released.
    std::function<bool()> solicitaSenhaSupervisor;
    // Disables the window's save button once an invoice of a printed-form series is recorded (before it is
    // printed); the button stays disabled.
    std::function<void()> desabilitaGravar;
    // The card step, after the checks and before anything is written: the card and PIX payments taken at
    // the station (integrated TEF, in person), their records written into the payment rows. `idNFVenda` is
    // the key the invoice is stored under (a new one's drawn before this step, so that a terminal's order
    // can name it). False ends the save with nothing written. None: no card step.
    std::function<bool(int idNFVenda)> pagamentosCartao;
    // After a failed save (rollback): the pending transactions the card step made are cancelled at the
    // terminal. None: nothing to cancel.
    std::function<void()> cancelaTransacoesCartao;

    // The invoice's stock-location entries (prodLocaisDoc of the window) and its sale-time compositions;
    // none: the invoice moves no location and produces nothing. The writer posts a copy of the entries in
    // its transaction and gives the window the posted state only after the commit; the compositions are
    // written in the save's transaction (their cost too) and put back as they were after a rollback.
    backoffice::TProdutoLocais *prodLocaisDoc = nullptr;
    backoffice::items::TDMComposicao *composicao = nullptr;

    // How long the save waits for a row another station holds (the series row while that station saves
    // on the series) before it gives up with "Série em uso por outra estação; tente novamente."; 0: the
    // installation's bound (shared::EsperaTravaSegundos).
    int esperaTravaSegundos = 0;

    // The logged-in employee and the program's version, for the audit row of a failed save.
    int idFuncionario = 0;
    QString versaoPrograma;
};

// A check's answer: passed, or the message shown and the control the window focuses (its name in the
// window: "EditCliente", "KvDBEditDtEmissao", ...; empty when nothing is focused).
struct TResultadoConferencia
{
    bool ok = true;
    QString mensagem;
    QString controle;
    // The instalments do not add up to the billed amount: the window generates them again.
    bool refazParcelas = false;
    // How the message is shown.
    platform::MessageKind tipo = platform::MessageKind::Warning;
    // The recipient's section button is pressed after the message (it opens or closes the section).
    bool alternaDestinatario = false;
    // The control is a button pressed after the message (the line editor on the line refused, the return's
    // origin search) instead of only focused.
    bool pressionaControle = false;
};

// The steps the writer reports, in their order.
enum class TEtapaGravacaoNFVenda {
    Inicio,        // the transaction started
    Cabecalho,     // header and number written
    Transportador, // carrier row
    Item,          // one line and its child rows ("Gravando item n de N")
    Estoque,       // stock of a printed-form series
    Financeiro,    // receivables and their links
    Cashback,      // the cash-back the invoice earns
    Documento,     // the electronic-document row, the export data and the documents' links
    Confirmacao,   // about to commit
};

// What the writer reports while saving: the wait popup shows the text; tests act in mid-save. An
// exception thrown by the observer is a failure of the save (rollback).
class IObservadorGravacaoNFVenda
{
public:
    virtual ~IObservadorGravacaoNFVenda() = default;
    virtual void Etapa(TEtapaGravacaoNFVenda etapa, int n, int total, const QString &texto) = 0;
};

// "Gravando item n de N".
QString TextoGravandoItem(int n, int total);

// The refusal of a line whose stock would end below zero: the product and the stock left.
QString MensagemEstoqueInsuficiente(int idIdentificador, const QString &descricao, platform::Currency saldo);

// A save that could not reach the database server: "Não foi possível gravar os dados." and why.
QString MensagemServidorInacessivel();

// Before a press reads the database: a connection lost since the last statement is opened again; when the
// server cannot be reached, says so (MensagemServidorInacessivel) and answers false.
bool ConexaoDisponivelNFVenda(platform::db::Connection &conexao);

// The receivable's document "000000123-01" and its reference "N5500100000012301" (model, series with three
// digits, number with nine, instalment with two).
QString DocumentoParcela(int numero, int parcela);
QString ReferenciaParcela(const QString &modelo, const QString &serie, int numero, int parcela);

// The ordered checks before writing; nothing is written and no message is shown (the caller shows the
// message and focuses the control). `hoje` is the server's date (LeDataHoraServidor). Questions the
// checks ask ("Deseja prosseguir?") go through the message hook; "No" ends with an empty message.
TResultadoConferencia ConfereNFVenda(TDadosNFVenda &dados, platform::db::Connection &conexao,
                                     const TContextoGravacaoNFVenda &contexto, const QDate &hoje);

// "Calcular ST última compra": every line with CST x60 or CSOSN 500 takes the ST of its product's last
// purchase (base, value and rate, INFORMA_ST "S"); a line whose purchase cannot be read keeps its values.
// With `mensagem`: "Ajuste realizado com sucesso." or "Nenhum item selecionado" through the message hook.
void btnCalculaSTClick(TDadosNFVenda &dados, platform::db::Connection &conexao, bool mensagem);

// Every line that controls stock locations has entries adding up to its quantity (no entries: none do).
bool ConfereLocaisDosItens(TDadosNFVenda &dados, const TContextoGravacaoNFVenda &contexto);

// With other expenses in the header, the lines' expenses are cleared (the interest goes to the header).
void RateiaDespesasItens(TDadosNFVenda &dados);

// The interest the instalments carry on the billed amount `fatura`: the plan's percentage with one payment
// form, each payment's percentage on its amount (cdsJurosParcelamento) with several, in cents each.
platform::Currency JurosDoFaturamento(const TDadosNFVenda &dados, const TContextoGravacaoNFVenda &contexto,
                                      platform::Currency fatura);

// The instalments' interest (how much the rounded instalments pass the total) into the header's other
// expenses and VLR_JUROS_PARCELAMENTO, with the notice "Será adicionado o valor de R$ ... em "Outras
// Despesas" ...", then the taxes again. The interest of an earlier press is taken out first, so pressing
// again does not add it twice.
void AcrescentaJurosParcelamento(TDadosNFVenda &dados, platform::db::Connection &conexao,
                                 const TContextoGravacaoNFVenda &contexto);

// An invoice whose card or PIX payments were taken at the integrated TEF keeps its payment data: "Já houve
// pagamento com TEF integrado. ..." naming what may not change.
QString MensagemPagamentoTEFRealizado(const TContextoGravacaoNFVenda &contexto);
// The same, the presence indicator named by its caption `legendaIndPres`.
QString MensagemPagamentoTEFRealizado(const QString &legendaIndPres);

// The payments of an invoice with integrated TEF, checked before the card step: transactions already
// recorded fix the payment form, plan and NSUs; a credit-card plan without instalments is taken only
// through the "Cartão" form; several forms whose card payment lost its credit or debit kind (the presence
// changed after it was added) are added again. Answers the refusal, or ok.
TResultadoConferencia ConferePagamentosTEF(TDadosNFVenda &dados, const TContextoGravacaoNFVenda &contexto);

// The writer. Grava writes the invoice in one transaction and commits; on any failure it rolls everything
// back (the number goes back to the series), writes the audit row when the database gave a text, shows
// "Não foi possível gravar os dados." through the message hook and answers false with the datasets as
// they were (header key and number included), so a later save stores the invoice whole.
class TGravacaoNFVenda
{
public:
    TGravacaoNFVenda(TDadosNFVenda &dados, platform::db::Connection &conexao,
                     const TContextoGravacaoNFVenda &contexto,
                     IObservadorGravacaoNFVenda *observador = nullptr);

    bool Grava();

    // The key and number of the last successful save.
    int IdNFVenda() const { return m_idNFVenda; }
    int Numero() const { return m_numero; }
    // The text of the last database error of a failed save (empty when the failure gave none).
    const QString &UltimoErro() const { return m_ultimoErro; }

private:
    // After the commit: the fiscal register's key, the card transactions confirmed, the count control of a
    // new invoice, the billing printouts, the NF-e dialog or the printed form, the series in use.
    void DepoisDaConfirmacao(int idRegistroPAF, bool nova);
    struct Impl;
    TDadosNFVenda &m_dados;
    platform::db::Connection &m_conexao;
    const TContextoGravacaoNFVenda &m_contexto;
    IObservadorGravacaoNFVenda *m_observador;
    int m_idNFVenda = 0;
    int m_numero = 0;
    QString m_ultimoErro;
};

// The "&Finalizar" press: the checks (a failure is shown through the message hook and answered with the
// control to focus), then the writer. `ok` answers whether the invoice was recorded; after a save the
// invoice's Tag is 2 and a further press only gives "Não é possível gravar. \rNota fiscal já gravada
// anteriormente.".
TResultadoConferencia FinalizaNFVenda(TDadosNFVenda &dados, platform::db::Connection &conexao,
                                      const TContextoGravacaoNFVenda &contexto,
                                      IObservadorGravacaoNFVenda *observador = nullptr);

} // namespace tavil::backoffice::sale_save

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::backoffice::sale_save {

// The cash-back a recorded invoice earns for a customer in a programme (TB_CLIENTE.ID_CASHBACK), posted
// in `transacao` (the save's, so it commits or rolls back with the invoice). `formasAnteriores`: the
// payments the invoice had when it was opened (empty for a new invoice); `totaisAnteriores` the document
// and billed-items totals it had then. Nothing is posted for plan 1 ("Nenhum") on a new invoice, nor
// when an altered invoice's amounts did not change. Answers what was earned (signed).
shared::TGera_Cashback GeraCashbackNota(TDadosNFVenda &dados, platform::db::Transaction &transacao,
                                        const TContextoGravacaoNFVenda &contexto, int idNFVenda,
                                        const shared::TFormasPag_Cash &formasAnteriores,
                                        const TTotaisCashback &totaisAnteriores, int idParcelaAbertura);

// The document and billed-items totals of the invoice's lines as the cash-back reads them (relieved ICMS
// subtracted when the setting says so); the window keeps them when a recorded invoice is opened.
TTotaisCashback TotaisCashbackNota(TDadosNFVenda &dados);

// "Gerado <tipo> de Cashback de <valor> referente <referencia> do valor pago nessa forma." through the
// message hook (the value in money or points by the programme's kind).
void MostraCashbackGerado(const QString &tipo, shared::TOper_Cashback fator, const QString &referencia,
                          platform::Currency valor);

} // namespace tavil::backoffice::sale_save
