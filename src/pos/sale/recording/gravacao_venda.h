#pragma once

// The sale's recording at the point of sale: the in-memory sale being rung up (the open sale's value
// `Aberta`, whole: header, customer, items, documents, payments and instalments, filled by the sale screen,
// the imports and the closing hub) and the writer of that sale, NFC-e and CF-e alike, when the closing
// confirms. It holds no widget and no dataset.
//
// Recording is ONE database transaction owned by the recording: `GravaNFCe` starts it and writes the header
// with its number, the consumer, the NFC-e (or CF-e) row, the register link, the imported documents' statuses
// and the items with their tax rows, batches and serials; `GravaFormaPagamento` and `GravaFinanceiro` write
// the payments, receivables and cash movements into it. Nothing inside commits: the closing sequence calls
// `Confirma` (commit) or `Desfaz` (rollback), and the recording going away rolls back what was not confirmed.
// A rollback leaves the open sale as it was before `GravaNFCe`, so the same sale can be recorded again.

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sale_data/grava_movimentos_venda.h"
#include "pos/sale_data/venda_aberta.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {
class TProdutoLocais;
}

namespace tavil::pos {

using platform::Currency;

// An active payment form of the till (TB_FORMA_PAGTO_NFCE).
struct TFormaAtivaNFCe
{
    int id = 0;        // ID_FMANFCE
    QString descricao; // DESCRICAO
    QString idNfce;    // ID_NFCE: its fiscal code
};

// A recorded sale.
struct TDados_NF
{
    int id_NFVenda = 0;
    QString NF_Numero;
    QString NF_Serie;
    QString NF_Modelo;
};

// A pair of daily movements (one credit, one debit) written together and grown payment by payment.
using TParMovimento = TParMovimentoVenda;

// A recording that could not be done; the text marks line breaks with "[n]". Nothing of the sale stays
// once the recording's transaction is rolled back.
class EGravacaoVenda : public std::runtime_error
{
public:
    explicit EGravacaoVenda(const QString &mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// "Falha na conexão com o servidor Firebird.": a recording whose server cannot be reached.
QString MensagemServidorInacessivelNFCe();

// Inside a handler: raises the exception being handled again, a lost connection to the server as an
// EGravacaoVenda with MensagemServidorInacessivelNFCe (the sale rung up is kept; the next try records it).
[[noreturn]] void RelancaFalhaGravacaoNFCe();

// The write steps, in the order they come; the observer hears each one once its rows are written.
enum class TEtapaGravacaoVenda {
    Inicio,          // the recording transaction started
    FichaTecnica,    // technical-sheet stock of the pre-sales
    Cabecalho,       // TB_NFVENDA with its number
    Consumidor,      // TB_NFVENDA_NOME
    DocumentoFiscal, // TB_NFE or TB_SAT
    DocumentosImportados,
    Caixa,     // TB_PDV_VENDA or TB_PDV_VENDA_DIRETA
    Item,      // one item with its child rows (numero = the item number)
    Itens,     // every item, the deleted pre-sale items and the consignment
    Pagamento, // one payment row (numero = its ID_NUMPAG)
    Pagamentos,
    MovimentoVenda, // the direct-sale or the receivables pair
    ContaReceber,   // one receivable (numero = its ID_CTAREC)
    Financeiro,
    Confirmada, // committed
    Desfeita    // rolled back
};

class IObservadorGravacaoVenda
{
public:
    virtual ~IObservadorGravacaoVenda() = default;
    virtual void Etapa(TEtapaGravacaoVenda etapa, int numero) = 0;
};

// The messages the recording shows and goes on (the three caught steps of the imported documents); the
// program installs its dialog, tests collect them. Without one they are shown as information messages. A
// message raised inside the recording's transaction waits for its commit (a rollback drops it with the rest).
using TAvisoGravacaoVenda = std::function<void(const QString &mensagem)>;

// A recorded sale reopened at the till, as it was read when reopened. Reopening writes nothing and holds no
// transaction while the cashier edits: the recording of the reopened sale, in its own transaction, checks
// that the recorded rows are still the ones read (another station may have recorded or issued the sale
// meanwhile: the recording is refused), gives the old serials and lots back to stock and deletes the old
// rows before writing the sale anew. An abandoned edit, or a crash, leaves the sale as recorded.
struct TVendaReaberta
{
    int idNFVenda = 0;
    QString retrato;              // the recorded rows' identity (RetratoVendaGravada)
    QList<int> seriais;           // ID_SERIAL the recorded sale holds (available to this sale)
    QMap<qint64, Currency> lotes; // ID_LOTE -> the quantity the recorded sale holds of it
    bool ativa() const { return idNFVenda > 0; }
};

class TGravacaoVenda
{
public:
    // Create + FormCreate: `pConnection` null takes the main connection; `iIDCTA_PLA` is the sales account
    // (0: the parameter CTA_VENDA_MERC when it is needed).
    explicit TGravacaoVenda(platform::db::Connection *pConnection = nullptr, int iIDCTA_PLA = 0);
    ~TGravacaoVenda(); // rolls back what was not confirmed
    TGravacaoVenda(const TGravacaoVenda &) = delete;
    TGravacaoVenda &operator=(const TGravacaoVenda &) = delete;

    // --- the sale ---
    // The open sale as a value: the header, the customer, the items with their lots and serials, the
    // imported documents, the payments and advances, the instalments and cheques.
    TVendaAberta Aberta;

    // The stock-location entries of the sale's items (linked document TB_NFV_ITEM_LOCAIS / ID_NFVITEM).
    std::unique_ptr<shared::TProdutoLocais> prodLocais;

    platform::db::Connection &Connection() const { return m_conexao; }
    QString sIDConta;
    bool UsaNFSe = false;
    int iID_PEDVenda_Consignado = 0;
    int iIDPedVenda = 0;
    QString FParcela_FormaCartao_DAV;
    // The order of the wallet payment (form 14) taken at the closing: its TB_PAG_SHIPAY row gets the
    // payment row and the sale when they are recorded.
    QString ShiPayOrderId;

    bool UtilizaBackupItens = false;
    int idVendaTelevendas = 0;
    int idTipoCliente = 0;

    // Sale-screen flags read at start-up: the restaurant module and its new tab control (BRASK_NOVO "S").
    bool bModuloRestaurante = false;
    bool bBraskNovo = false;

    // Seconds one attempt waits for the series row another station holds (setting [CFE] ESPERA_SERIE).
    int TempoEsperaSerie = 5;
    // Attempts at the series row before the recording gives up.
    int TentativasNumeracao = 30;

    void DefineObservador(IObservadorGravacaoVenda *observador) { m_observador = observador; }
    void DefineAviso(TAvisoGravacaoVenda aviso) { m_aviso = std::move(aviso); }
    // The server's date and time of the recording (tests give a fixed one); default: the server's clock.
    using TRelogio = std::function<QDateTime(platform::db::Transaction &)>;
    void DefineRelogio(TRelogio relogio) { m_relogio = std::move(relogio); }

    // --- recording ---
    TDados_NF GravaNFCe(const QString &sTipoCFe, bool AIsContingRelaunch);
    void GravaFormaPagamento(int iIDNFVenda);
    // The sale's money postings. `baixaCashback` false: the cash-back a payment used was debited by an
    // earlier recording of the same sale (the contingency re-run), whose debit moves to this one.
    void GravaFinanceiro(TDados_NF NFVenda, bool baixaCashback = true);
    void GravaPDVVenda(int iIDNFVenda, int iID_PDV);
    void AtualizaStatusPreVenda();
    // The pre-sales the sale imported, each once (their ids above 0, in the order imported).
    QList<int> PreVendasImportadas() const;
    // The closing sequence's commit and rollback of the recording transaction.
    void Confirma();
    void Desfaz();
    bool GravacaoAberta() const;
    // The recording transaction (started by GravaNFCe); throws when none is open.
    platform::db::Transaction &TransactionGravacao() const;
    // The recorded sale this one reopens (see TVendaReaberta); its recording replaces the old rows.
    void DefineVendaReaberta(TVendaReaberta venda) { m_reaberta = std::move(venda); }
    const TVendaReaberta &VendaReaberta() const { return m_reaberta; }

    // After the document was issued, in a transaction of its own on the main connection.
    void GravarTransacaoTEFEnviada(const QString &ASituacao);

    // --- in-memory routines of the closing hub ---
    bool TemFormaPagamento(int IDForma);
    bool TemFormaPagamentoDescricao(const QString &Descricao);
    bool TemFormaPagamentoID_NFCe(const QString &ID_NFCe);
    bool TemFormaPagamentoAdiant(int IDForma);
    bool TemPagamentoAVista();
    // Appends an instalment to one of the open sale's instalment lists (`Aberta.parcelas`).
    static void Add_Parcela(TParcelasAbertas &parcelas, const QString &sParcela, const QDate &dtVcto,
                            Currency cValor, int ID_Parcela, int ID_Portador, int ID_Conta,
                            int idControle = 0);
    Currency CarregarAdiantamentos(int AID_PreVenda);
    // `formas`: the till's active payment forms; the document names one row of the two-row table (DAV or
    // DAV-OS).
    bool TrazerParcelamento(const std::vector<TFormaAtivaNFCe> &formas, const QString &sDoc, int iid_doc,
                            Currency vlr_pago);

    // --- products assembled during the sale ---
    void InsereIdIdentificador(int AidIdentificador, int AId_Comp_Producao);
    void AjustaCustoMedio();

    // --- postings the receivables use (in the recording transaction) ---
    // The writer of the sale's money postings at the recording's clock, in the recording transaction.
    TGravaMovimentosVenda Movimentos();
    void AcumulaMovimentoDiario(const TParMovimento &par, Currency valor);
    TParMovimento LancaMovimentoVendaDireta(int iIDNFVenda);
    // At a direct-posting till (regime "D"): the change `valor` the customer kept as store credit stayed in
    // the drawer and is owed to the customer: D on CTA_CAIXA, C on CTA_CTAS_RECEBER, linked to the sale's
    // direct-sale row as its other cash movements (a reopened sale drops them with the credit).
    void LancaTrocoComoCreditoDireto(int iIDNFVenda, Currency valor);
    TParMovimento LancaMovimentoVendaPrazo(int iIDNFVenda);
    void VinculaParMovimentoContaReceber(int iIDCtaRec, const TParMovimento &par);
    void BaixaCashbackVenda(const TDados_NF &venda, Currency valor);

    // The spreading of the header totals over the items.
    void RateiaDesconto();
    void RateiaDespesas();
    void RateiaFrete();
    void RateiaSeguro();

    // The sale as the last GravaNFCe wrote it from the open sale: its header (with the server's date and
    // time), document row, consumer and items; the payments and money postings are read back with LeVenda.
    const TDadosVendaPdv &VendaGravada() const { return m_venda; }

    // The document kind of the register ("NFCE" or "SAT") of the last GravaNFCe.
    const QString &TipoCFe() const { return m_tipoCFe; }

    // Tells the observer a step is written; the recording's own files call it.
    void etapa(TEtapaGravacaoVenda e, int numero = 0);
    // The recording's server date and time (read once per recording).
    QDateTime agora();

    struct Impl;

private:
    friend struct Impl;
    void aviso(const QString &mensagem);
    void entregaAviso(const QString &mensagem);
    platform::db::Transaction &transacaoAberta();
    TParMovimento lancaParDireto(int iIDNFVenda, int contaCredito, int contaDebito, const QString &historico,
                                 platform::Currency valor);

    platform::db::Connection &m_conexao;
    std::unique_ptr<platform::db::Transaction> m_transacao;
    IObservadorGravacaoVenda *m_observador = nullptr;
    TAvisoGravacaoVenda m_aviso;
    QStringList m_avisosAdiados; // raised inside the transaction, shown after the commit
    TRelogio m_relogio;
    QString m_tipoCFe = QStringLiteral("NFCE");
    QDateTime m_agora; // the recording's server date and time, read once per recording
    // The open sale as it was when the recording started, put back by a rollback.
    struct Copias;
    std::unique_ptr<Copias> m_copias;
    int m_a2Pendentes = 0; // A2 register rows whose count control advances once committed
    TVendaReaberta m_reaberta;
    TDadosVendaPdv m_venda;
};

// Copies the registered customer (V_CLIENTES) into the open sale's customer; an id of 0 or less leaves it
// unchanged.
void CarregaClienteVenda(TGravacaoVenda &gravacao, int idCliente);

} // namespace tavil::pos
