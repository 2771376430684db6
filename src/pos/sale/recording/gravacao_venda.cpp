// The sale's recording: its open sale, the recording transaction, the register link and the small postings
// of the receivables.
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/numeracao_venda.h"

#include <utility>

#include <QDebug>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

// Keeps the QString beside the runtime_error text, so the accented message is available without
// converting it back from UTF-8.
EGravacaoVenda::EGravacaoVenda(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

QString MensagemServidorInacessivelNFCe()
{
    return shared::MensagemConexaoServidorPerdida();
}

// Call it only inside a catch block: a bare throw with no exception in flight ends the program. A
// lost connection becomes an EGravacaoVenda with a readable message; any other exception passes
// through unchanged.
void RelancaFalhaGravacaoNFCe()
{
    try {
        throw;
    } catch (const DbError &e) {
        if (e.isLostConnection())
            throw EGravacaoVenda(MensagemServidorInacessivelNFCe());
        throw;
    }
}

// What Desfaz puts back in memory, since a rollback restores only the database.
struct TGravacaoVenda::Copias
{
    TVendaAberta aberta;
    bool utilizaBackupItens = false;
};

TGravacaoVenda::TGravacaoVenda(platform::db::Connection *pConnection, int iIDCTA_PLA)
    : m_conexao(shared::ConexaoOuPrincipal(pConnection))
{
    sIDConta = QString::number(iIDCTA_PLA);
    const QString provedor = shared::LeParametro(m_conexao, QStringLiteral("NFSE_PROVEDOR"));
    // Either setting is enough: a named provider, or -1 for the new component.
    UsaNFSe = (!provedor.isEmpty() && provedor != QStringLiteral("NÃO UTILIZA")) ||
              shared::LeParametro(m_conexao, QStringLiteral("NFSE_NOVO_COMPONENTE")) == QStringLiteral("-1");
    bool ok = false;
    const int espera =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CFE"), QStringLiteral("ESPERA_SERIE")).toInt(&ok);
    // Limits the wait to 1 to 60 seconds: 90 becomes 60, while 0 or a non-number leaves the
    // default in place.
    if (ok && espera >= 1)
        TempoEsperaSerie = std::min(espera, 60);
    prodLocais = std::make_unique<shared::TProdutoLocais>(&m_conexao);
    prodLocais->docVinculado = {0, QStringLiteral("TB_NFV_ITEM_LOCAIS"), QStringLiteral("ID_NFVITEM")};
}

TGravacaoVenda::~TGravacaoVenda()
{
    // An exception leaving a destructor would end the program, so a failed rollback is swallowed
    // here.
    if (m_transacao && m_transacao->isActive()) {
        try {
            m_transacao->rollback();
        } catch (const DbError &) {
        }
    }
}

void TGravacaoVenda::etapa(TEtapaGravacaoVenda e, int numero)
{
    if (m_observador)
        m_observador->Etapa(e, numero);
}

// Held back while the transaction is active, so that no message box waits for the user while rows
// are locked. Confirma delivers the held notices and Desfaz discards them.
void TGravacaoVenda::aviso(const QString &mensagem)
{
    if (m_transacao && m_transacao->isActive())
        m_avisosAdiados << mensagem;
    else
        entregaAviso(mensagem);
}

void TGravacaoVenda::entregaAviso(const QString &mensagem)
{
    if (m_aviso)
        m_aviso(mensagem);
    else
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
}

// Reads the clock once per recording, so its postings carry the same time. The value is cleared
// when a transaction opens and when it ends, and the next recording reads it afresh.
QDateTime TGravacaoVenda::agora()
{
    if (m_agora.isValid())
        return m_agora;
    Transaction &t = transacaoAberta();
    if (m_relogio) {
        m_agora = m_relogio(t);
    } else {
        Query q(m_conexao, QStringLiteral("select current_timestamp from RDB$DATABASE"), &t);
        q.open();
        m_agora = q.field(0).asDateTime();
        // Drops the milliseconds: 14:03:27.845 becomes 14:03:27.
        m_agora.setTime(QTime(m_agora.time().hour(), m_agora.time().minute(), m_agora.time().second()));
    }
    return m_agora;
}

bool TGravacaoVenda::GravacaoAberta() const
{
    return m_transacao && m_transacao->isActive();
}

// For callers that need a recording already under way: it raises instead of opening one, unlike
// transacaoAberta.
Transaction &TGravacaoVenda::TransactionGravacao() const
{
    if (!GravacaoAberta())
        throw EGravacaoVenda(QStringLiteral("Nenhuma gravação de venda em andamento."));
    return *m_transacao;
}

// Opens the recording on first use and returns the same transaction until Confirma or Desfaz. The
// first call must come before Aberta is changed, because the copy taken here is the state Desfaz
// returns to.
Transaction &TGravacaoVenda::transacaoAberta()
{
    if (!GravacaoAberta()) {
        // Read committed, waiting a few seconds for a row another station holds (the series row).
        TransactionOptions o;
        o.wait = true;
        // At least one second, even if TempoEsperaSerie was set to 0 or less.
        o.lockTimeout = std::max(1, TempoEsperaSerie);
        m_transacao = std::make_unique<Transaction>(m_conexao, o);
        m_agora = QDateTime();
    }
    // The copy is made before Inicio is announced, so changes an observer makes to the open sale
    // at that point are undone as well.
    if (!m_copias) {
        m_copias = std::make_unique<Copias>();
        m_copias->utilizaBackupItens = UtilizaBackupItens;
        m_copias->aberta = Aberta;
        etapa(TEtapaGravacaoVenda::Inicio);
    }
    return *m_transacao;
}

void TGravacaoVenda::Confirma()
{
    try {
        TransactionGravacao().commit();
    } catch (...) {
        // The memory state is restored first, because the next call always throws. Any exception
        // Desfaz handles inside itself is finished by then, so the one rethrown is still the
        // failure of the commit.
        Desfaz();
        RelancaFalhaGravacaoNFCe();
    }
    m_transacao.reset();
    m_copias.reset();
    m_agora = QDateTime();
    // Waits for the commit, so a sale that was undone is not counted; Desfaz sets the pending
    // count to zero.
    if (m_a2Pendentes > 0)
        shared::ControlaRegistrosPAF(&m_conexao, QStringLiteral("AX"), m_a2Pendentes, 2);
    m_a2Pendentes = 0;
    m_reaberta = {}; // the reopened sale's old rows are replaced
    etapa(TEtapaGravacaoVenda::Confirmada);
    // The exchange empties the member before the first delivery, so a notice raised while these
    // are shown cannot alter the list being walked.
    for (const QString &mensagem : std::exchange(m_avisosAdiados, {}))
        entregaAviso(mensagem);
}

// Ends the recording without raising a DbError from the rollback, so it can run inside another
// error's handler. With no recording open it still clears the pending notices and announces
// Desfeita.
void TGravacaoVenda::Desfaz()
{
    m_avisosAdiados.clear();
    if (m_transacao) {
        try {
            if (m_transacao->isActive())
                m_transacao->rollback();
        } catch (const DbError &e) {
            // A connection that went away already took the transaction with it.
            qWarning().noquote() << "Desfazendo a gravação da venda:" << e.message();
            m_transacao->abandon();
        }
        m_transacao.reset();
    }
    // Taken back only if a recording had begun; after Confirma the copies are gone and the open
    // sale stays as it is.
    if (m_copias) {
        Aberta = m_copias->aberta;
        UtilizaBackupItens = m_copias->utilizaBackupItens;
        m_copias.reset();
    }
    m_agora = QDateTime();
    m_a2Pendentes = 0;
    etapa(TEtapaGravacaoVenda::Desfeita);
}

void TGravacaoVenda::GravaPDVVenda(int iIDNFVenda, int iID_PDV)
{
    GravaVinculoCaixa(m_conexao, transacaoAberta(), iIDNFVenda, iID_PDV);
    etapa(TEtapaGravacaoVenda::Caixa, iIDNFVenda);
}

// --- postings the receivables use ---

TGravaMovimentosVenda TGravacaoVenda::Movimentos()
{
    // The two arguments may be evaluated in either order, since agora opens the transaction itself
    // when needed. Each call builds a new object, but with the same time.
    return TGravaMovimentosVenda(transacaoAberta(), agora());
}

void TGravacaoVenda::AcumulaMovimentoDiario(const TParMovimento &par, Currency valor)
{
    Movimentos().Acumula(par, valor);
}

namespace {
struct TNumeroVenda
{
    QString numero, serie, modelo;
    QString texto() const
    {
        return ZerosTexto(numero, 9) + QLatin1Char('/') + ZerosTexto(serie, 3) + QLatin1Char('/') +
               ZerosTexto(modelo, 2);
    }
};

TNumeroVenda leNumeroVenda(Transaction &t, int id)
{
    Query q(t.connection(),
            QStringLiteral("select NF_NUMERO, NF_SERIE, NF_MODELO from TB_NFVENDA where ID_NFVENDA = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // Raises instead of returning blanks, so no posting gets a history without its sale number.
    if (q.eof())
        throw EGravacaoVenda(QStringLiteral("Venda %1 não encontrada.").arg(id));
    return {q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
            q.field(2).asString().trimmed()};
}
} // namespace

QString TextoNumeroVenda(Transaction &t, int id)
{
    return leNumeroVenda(t, id).texto();
}

TParMovimento TGravacaoVenda::LancaMovimentoVendaDireta(int iIDNFVenda)
{
    Transaction &t = transacaoAberta();
    const QString historico =
        (QStringLiteral("Entrada - Venda CFe ") + TextoNumeroVenda(t, iIDNFVenda)).left(60);
    // "0" means the constructor got no account. The one from the parameter is kept in sIDConta, so
    // later postings of this object use it without another read.
    if (sIDConta == QStringLiteral("0"))
        sIDConta = shared::LeParametro(m_conexao, QStringLiteral("CTA_VENDA_MERC"));
    const int caixa = shared::LeParametro(m_conexao, QStringLiteral("CTA_CAIXA")).toInt();
    // The pair starts at zero; amounts are added through AcumulaMovimentoDiario, which takes the
    // pair returned here.
    const TParMovimento par = lancaParDireto(iIDNFVenda, sIDConta.toInt(), caixa, historico, Currency());
    etapa(TEtapaGravacaoVenda::MovimentoVenda, par.idMovtoC);
    return par;
}

void TGravacaoVenda::LancaTrocoComoCreditoDireto(int iIDNFVenda, Currency valor)
{
    // Checked before transacaoAberta, so a sale without change to credit does not open a recording
    // just for this.
    if (valor <= Currency())
        return;
    Transaction &t = transacaoAberta();
    lancaParDireto(
        iIDNFVenda, shared::LeParametro(m_conexao, QStringLiteral("CTA_CTAS_RECEBER")).toInt(),
        shared::LeParametro(m_conexao, QStringLiteral("CTA_CAIXA")).toInt(),
        (QString::fromUtf8(shared::kHistoricoTrocoCreditoVenda) + TextoNumeroVenda(t, iIDNFVenda)).left(60),
        valor);
}

// A pair of the sale at the till's clock (C on `contaCredito`, D on `contaDebito`), linked to the sale's
// direct-sale row when it has one.
TParMovimento TGravacaoVenda::lancaParDireto(int iIDNFVenda, int contaCredito, int contaDebito,
                                             const QString &historico, Currency valor)
{
    // One object posts the pair and then links it, as the link needs the ids that LancaPar
    // returns.
    TGravaMovimentosVenda movimentos = Movimentos();
    const TParMovimento par = movimentos.LancaPar(contaCredito, contaDebito, historico, valor);
    movimentos.VinculaVendaDireta(iIDNFVenda, par);
    return par;
}

// Differs from the direct sale in its debit side, the receivables account instead of cash, and
// makes no direct-sale link; VinculaParMovimentoContaReceber ties the pair to a receivable.
TParMovimento TGravacaoVenda::LancaMovimentoVendaPrazo(int iIDNFVenda)
{
    Transaction &t = transacaoAberta();
    const QString historico = (QStringLiteral("Venda CFe ") + TextoNumeroVenda(t, iIDNFVenda)).left(60);
    if (sIDConta == QStringLiteral("0"))
        sIDConta = shared::LeParametro(m_conexao, QStringLiteral("CTA_VENDA_MERC"));
    const int receber = shared::LeParametro(m_conexao, QStringLiteral("CTA_CTAS_RECEBER")).toInt();
    const TParMovimento par = Movimentos().LancaPar(sIDConta.toInt(), receber, historico, Currency());
    etapa(TEtapaGravacaoVenda::MovimentoVenda, par.idMovtoC);
    return par;
}

void TGravacaoVenda::VinculaParMovimentoContaReceber(int iIDCtaRec, const TParMovimento &par)
{
    Movimentos().VinculaContaReceber(iIDCtaRec, par);
}

void TGravacaoVenda::BaixaCashbackVenda(const TDados_NF &venda, Currency valor)
{
    const int cliente = Aberta.cliente.idCliente;
    const int cashback = Aberta.cliente.idCashback;
    // Without both a customer and a cashback there is nothing to write off, and that is not an
    // error.
    if (cliente <= 0 || cashback <= 0)
        return;
    const QString nota =
        QStringLiteral("Pgto ") +
        (m_tipoCFe == QStringLiteral("SAT") ? QStringLiteral("SAT") : QStringLiteral("NFC-e")) +
        QLatin1Char(' ') + ZerosTexto(venda.NF_Numero, 9) + QLatin1Char('/') + ZerosTexto(venda.NF_Serie, 3) +
        QLatin1Char('/') + ZerosTexto(venda.NF_Modelo, 2);
    shared::TCashbackCliGravacao gravacao(&m_conexao);
    // Works inside the recording's transaction, so Desfaz takes the cashback write-off back
    // together with the sale.
    gravacao.Transacao = &transacaoAberta();
    gravacao.id_cashback = int(cashback);
    gravacao.id_cliente = int(cliente);
    gravacao.id_nfvenda = venda.id_NFVenda;
    gravacao.obs = nota;
    // A reported failure becomes an exception, so the caller cannot go on as if the cashback had
    // been used.
    if (!gravacao.Baixa_CashbackCli_Venda(valor, false, false).Result)
        throw EGravacaoVenda(QStringLiteral("Não foi possível baixar o cashback usado na venda."));
}

} // namespace tavil::pos
