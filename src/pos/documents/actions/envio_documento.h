#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"
#include "pos/contingency/funcoes_nfce.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The actions of the issued-sales window on one document, without widgets: each is a function of the
// row and a connection, so the window's buttons and the tests call the same code. Messages go through the
// system's message hook (shared/routines/messages).
namespace tavil::pos {

class TNFCe;

// The fields of the window's current row an action reads.
struct TLinhaDocumento
{
    int idNFVenda = 0;
    QString modelo;     // NF_MODELO: "65" NFC-e, "59" CF-e SAT
    QString status;     // STATUS
    QString chave;      // ID_NFE: the access key (44 characters) once built
    QString formaPagto; // FMA_PGTO
    bool contingencia = false; // CONTINGENCIA "S"
    int idPdv = 0;             // ID_PDV
    platform::Currency valorTotal;
    bool clonadoNaoProcessado = false; // CLONADO_NPROC "S"

    bool ehSAT() const { return modelo.trimmed() == QLatin1String("59"); }
    // The key the authority query takes: the access key when it has 44 characters, else the sale's key.
    QString chaveConsulta() const;
};

// What the actions take from the window and the station.
struct TContextoAcoes
{
    explicit TContextoAcoes(platform::db::Connection &c) : conexao(c) {}
    platform::db::Connection &conexao;
    int idPdvTela = 0; // the sale screen's register
    qint16 idFuncionario = 0; // the logged-in employee (audit rows)
    QString build;            // the program's build (audit rows)
    // The NFC-e object of each step (default: one on `conexao`); tests point it at the stand-in.
    std::function<std::unique_ptr<TNFCe>()> criaNFCe;
    // The CF-e send of a sale (default: the device of this station, its error shown, or the SAT-sharing
    // server, its answer shown as information when it sent and as an error when not).
    std::function<void(const TLinhaDocumento &)> enviaCFe;
    // The CF-e's cancellation (true when the device or the SAT server cancelled it) and voiding (default:
    // the device of this station, register 0, or the SAT-sharing server).
    std::function<bool(int idNFVenda)> cancelaCFe;
    std::function<void(int idNFVenda)> inutilizaCFe;
    // The cancellation receipt of a CF-e just cancelled (the window prints the extract; a failure is shown
    // there and stops nothing). None: no receipt.
    std::function<void(int idNFVenda)> imprimeCancelamentoCFe;
    // The wait popup of a CF-e's send, cancellation and voiding and of the clone of every pending
    // document: shown with its text, closed with an empty one. None: no popup.
    std::function<void(const QString &texto)> aguarde;
    // The receipt of an NFC-e left pending at its sale (the authority was down) once a send from here got
    // it authorised: the consumer never had it (the window prints it on the station's printer; a failure
    // is shown there and stops nothing). Not for a document issued in contingency, whose receipt was
    // printed at the sale. None: no receipt.
    std::function<void(int idNFVenda)> imprimeNFCeAutorizada;
    // The sale screen's stock registers before the day's first fiscal document (an emitter in Santa
    // Catarina): run before a document converted from coupons is sent and before a clone is made. None:
    // not needed.
    std::function<void()> primeiroDocumentoDoDia;
    // The production of a short composed product in the stock check before a send (empty: none).
    TProduzComposicao produzComposicao;

    std::unique_ptr<TNFCe> novaNFCe() const;
};

// The context's wait popup (TContextoAcoes::aguarde) shown with `texto` while the object lives.
class TAguardeAcao
{
public:
    TAguardeAcao(const TContextoAcoes &ctx, const QString &texto) : m_ctx(ctx)
    {
        if (m_ctx.aguarde)
            m_ctx.aguarde(texto);
    }
    ~TAguardeAcao()
    {
        if (m_ctx.aguarde)
            m_ctx.aguarde(QString());
    }
    TAguardeAcao(const TAguardeAcao &) = delete;
    TAguardeAcao &operator=(const TAguardeAcao &) = delete;
    // Closes the popup before the device's routine shows an error about the answer it could not store.
    std::function<void()> Fecha() const
    {
        const TContextoAcoes &ctx = m_ctx;
        return [&ctx] {
            if (ctx.aguarde)
                ctx.aguarde(QString());
        };
    }

private:
    const TContextoAcoes &m_ctx;
};

// A refusal of an action: its text and kind, shown as they stand.
struct TRecusaAcao
{
    QString texto;
    platform::MessageKind tipo = platform::MessageKind::Information;
};

// Whether the transfer of the sale's first card payment sent through an integrated TEF was confirmed ("S",
// "N"; empty when the sale has none).
QString ConfirmacaoTEF(platform::db::Connection &c, int idNFVenda);
// The sale has such a payment and its transfer was never confirmed ("N").
bool TEFNaoConfirmada(platform::db::Connection &c, int idNFVenda);
// The sale has a change-to-wallet payment (fiscal payment form 11).
bool TemTrocoSimples(platform::db::Connection &c, int idNFVenda);

// Links a converted sale to the screen's register: its open movement (regime "F") or, for a register
// without movements, the row's register. False, after its message, when the register is closed.
bool VinculaVendaAoCaixa(const TLinhaDocumento &l, TContextoAcoes &ctx);

// The checks before a document is sent, in order, none of which writes: the payment "Condicional" or
// "Nenhuma", a processed document, change to wallet, an unconfirmed transfer (not for a document issued in
// contingency nor one converted from coupons). The stock check (VENDAS_ESTOQUE_NEGATIVO "N") shows its
// own message and is run by EnviaDocumento after these.
std::optional<TRecusaAcao> RecusaEnvio(const TLinhaDocumento &linha, platform::db::Connection &c);

// "Enviar" of the current row: the checks (a document converted from coupons first has the day's stock
// registers brought up to date, primeiroDocumentoDoDia), then for an NFC-e the authority query in a
// transaction of its own (committed unless it raised) and, unless the document is now processed, the send in
// a new transaction, committed only when the send raised nothing; for a CF-e the send of its device or of the
// SAT-sharing server under the wait popup "Aguarde, enviando CFe". Errors are shown ("[n]" turned into
// line breaks). A pending NFC-e the send got authorised has its receipt printed
// (imprimeNFCeAutorizada). True when an NFC-e send ended without error.
bool EnviaDocumento(const TLinhaDocumento &linha, TContextoAcoes &ctx);

// "Status da NFC-e": the authority's view of the document brought into the database (an authorised one is
// asked again; a cancelled, voided or denied one only told about).
void ConsultaStatusDocumento(const TLinhaDocumento &linha, TContextoAcoes &ctx);
// "Consultar Digest": for an NFC-e without a final status ("100", "101", "102", "110", "135", "136" are left
// alone), the stored XML (<key>-nfe.xml under the XML folder's "logNFCe/NFCe/") is set aside as
// <key>-nfe-ant.xml (an existing one is not replaced) and the document is queried as "Status da NFC-e" does,
// so the authority's own document is stored again. `pastaXML` empty: the installation's XML folder. False
// when nothing was done (a CF-e, a final status).
bool ConsultaDigest(const TLinhaDocumento &linha, TContextoAcoes &ctx, const QString &pastaXML = QString());

// "Status do WebService": the authority's status service ("Serviço em Operação" for 107); a station that
// issues CF-e SAT is told the option does not exist for it.
void ConsultaStatusServico(const QString &tipoCFe, TContextoAcoes &ctx);

// The status the sale's NFC-e row holds now (empty when it has none).
QString StatusGravadoNFCe(platform::db::Connection &c, int idNFVenda);

// The NFC-e step's error text as shown: every "[n]" a line break.
QString TextoErroNFCe(const QString &mensagem);

} // namespace tavil::pos
