// The closing sequence: checks, the payments still open, the recording in its one
// transaction and its commit, the issue, the automatic contingency re-run and the after-sale actions.
#include "pos/sale/closing/sequence/sale_closing_sequence.h"

#include <exception>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_amounts.h"
#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/pos_routines.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// What the cashier is shown of a failure: the engine's and the link's failures in words, never their text.
QString textoDoErro(const std::exception &e)
{
    return shared::MensagemParaUsuario(e);
}

// The failure as it came, for the audit row.
QString textoOriginal(const std::exception &e)
{
    if (const auto *g = dynamic_cast<const EGravacaoVenda *>(&e))
        return g->mensagem();
    if (const auto *d = dynamic_cast<const platform::db::DbError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// "[n]" in the texts of the recording and the send marks a line break.
QString comQuebras(QString texto)
{
    return texto.replace(QStringLiteral("[n]"), QStringLiteral("\r"));
}

} // namespace

TSequenciaFechamento::TSequenciaFechamento(TPagamentosFechamento &pagamentos) : m_pag(pagamentos) {}

void TSequenciaFechamento::foca(TFocoFechamento foco)
{
    if (hub)
        hub->Foca(foco);
}

void TSequenciaFechamento::fechaHub(bool gravada)
{
    if (hub)
        hub->Fecha(gravada);
}

void TSequenciaFechamento::aguarde(const QString &texto)
{
    if (tela)
        tela->Aguarde(texto);
}

void TSequenciaFechamento::congela(bool congelado)
{
    if (tela)
        tela->Congela(congelado);
}

void TSequenciaFechamento::etapa(TEtapaFechamento e, int numero)
{
    if (m_observador)
        m_observador->Etapa(e, numero);
}

TResultadoFechamento TSequenciaFechamento::Executa()
{
    m_liberado = false;
    m_inutilizada = 0;
    avisoSemImpressao();
    if (m_pag.bAbortar) {
        m_pag.bAbortar = false;
        return TResultadoFechamento::Parada;
    }
    const TResultadoFechamento r = executa(false);
    m_pag.bAbortar = false;
    return r;
}

// The payments a terminal or a service still has to take, in their order: cards, Mercado Pago, Bancryp,
// ShiPay, the change-to-wallet charge, then the card-BIN promotion check (the bank connection's PIX comes
// after the overdue-debts check).
bool TSequenciaFechamento::pagamentosEletronicos()
{
    etapa(TEtapaFechamento::PagamentosEletronicos);
    if (!pagaCartoes())
        return false;
    bool ok = mercadoPago() && bancryp() && shiPay() && cobrancaTroco();
    if (ok && promocaoBin > 0 && !VerificaPromocaoBin(m_pag, partesCartoes(), promocaoBin))
        return false;
    if (!ok)
        foca(TFocoFechamento::BotaoOk);
    return ok;
}

// The checks, the electronic payments, the overdue-debts release, the bank connection's PIX order and the
// advances as payments: false with the result of the stop in m_recusa.
bool TSequenciaFechamento::verificaECobra()
{
    auto &g = m_pag.gravacao();
    etapa(TEtapaFechamento::Verificacoes);
    m_recusa = TResultadoFechamento::Parada;
    if (!Verifica(m_recusa))
        return false;
    m_recusa = TResultadoFechamento::Parada;
    if (!pagamentosEletronicos())
        return false;
    // Overdue debts of a term customer: the supervisor's release (the discount's release counts too).
    if (g.TemFormaPagamento(5) && parcelasAtrasadas(g.Aberta.cliente.idCliente)) {
        shared::MostraMensagem(QStringLiteral("Cliente com parcelas atrasadas, venda somente com liberação do "
                                              "Supervisor/Gerente."),
                               MessageKind::Information);
        if (!m_liberado)
            m_liberado = tela && tela->AutorizaSupervisor();
        if (!m_liberado) {
            m_recusa = TResultadoFechamento::Retorno;
            return false;
        }
    }
    if (!pixConexaoItau())
        return false;
    // The advances paid on the imported pre-sales become payments.
    IncluiAdiantamentos(m_pag, valorAdiantado);
    return true;
}

TResultadoFechamento TSequenciaFechamento::executa(bool contingAuto)
{
    auto &g = m_pag.gravacao();
    // The contingency re-run records again the sale the first run checked and charged: its payments are
    // taken (the advances among them), so neither the checks nor the charges run a second time.
    if (!contingAuto) {
        bool cobrou = false;
        try {
            cobrou = verificaECobra();
        } catch (const std::exception &e) {
            if (!shared::ConexaoServidorPerdida(e))
                throw;
            // The server went away during the checks: the link is made again and the hub stays open with the
            // sale and the payments taken, for the cashier to confirm again.
            shared::ReconectaConexaoPerdida(textoOriginal(e), &g.Connection());
            foca(TFocoFechamento::BotaoOk);
            return TResultadoFechamento::Parada;
        }
        if (!cobrou)
            return m_recusa;
    }
    // The recording: one transaction, committed once everything of the sale is written.
    congela(true);
    aguarde(QStringLiteral("Registrando Venda..."));
    // The notices of the postings (the customer's cash-back) wait for the commit: the transaction holds
    // the series' number, which the other registers of the series wait for.
    QString erroGravacao, erroAuditoria;
    bool gravou = false;
    bool recusada = false; // the store credit refused the payment: a warning, not a fault
    // A server that answers again but goes away at each recording ends the tries after these many.
    constexpr int kGravacoesAposQueda = 10;
    for (int vez = 0;; ++vez) {
        const bool repetida = vez > 0;
        bool perdida = false;
        {
            shared::TMensagensAdiadas adiadas;
            try {
                m_venda = grava(contingAuto, repetida);
                gravou = true;
            } catch (const std::exception &e) {
                erroGravacao = textoDoErro(e);
                erroAuditoria = textoOriginal(e);
                recusada = dynamic_cast<const shared::ECredito *>(&e) != nullptr;
                perdida = shared::ConexaoServidorPerdida(e);
                if (g.GravacaoAberta())
                    g.Desfaz();
            }
            adiadas.Mostra(!gravou);
        }
        if (gravou || !perdida || vez >= kGravacoesAposQueda)
            break;
        // The server went away during the recording: the sale stays as it was rung up while the link is made
        // again, for as long as it takes, then it is recorded; the cashier may end the program meanwhile.
        aguarde(QString());
        // A commit that reached the server before the link went recorded the sale: it is not recorded twice.
        int antes = -1; // unknown until the server answers
        while (antes < 0 && shared::ReconectaConexaoPerdida(erroAuditoria, &g.Connection())) {
            try {
                antes = gravadaAntesDaQueda() ? 1 : 0;
            } catch (const std::exception &) {
                // lost again: made again
            }
        }
        if (antes < 0)
            break;
        if (antes == 1) {
            m_venda = m_gravando;
            gravou = true;
            break;
        }
        aguarde(QStringLiteral("Registrando Venda..."));
    }
    m_gravando = TDados_NF();
    if (!gravou) {
        falhaGravacao(erroGravacao, erroAuditoria, recusada ? MessageKind::Warning : MessageKind::Error);
        return TResultadoFechamento::FalhaGravacao;
    }
    try {
        return depoisDaGravacao(contingAuto);
    } catch (const std::exception &e) {
        falhaDepoisDaGravacao(e);
        return TResultadoFechamento::Gravada;
    }
}

TResultadoFechamento TSequenciaFechamento::depoisDaGravacao(bool contingAuto)
{
    auto &g = m_pag.gravacao();
    if (tela)
        tela->CupomAberto(false);
    // The store-credit receipt once the credit is committed: a printer failing loses nothing of the sale.
    if (!m_reciboCredito.isEmpty() && dispositivos) {
        try {
            dispositivos->ImprimeReciboCredito(m_reciboCredito, g.Aberta.cliente.nome, valorTrocoComoCredito);
        } catch (const std::exception &e) {
            shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
        }
    }

    // The issue, each failure with its own handler: the sale stays recorded.
    QString erroEnvio;
    bool envioConcluido = false;
    m_emitida = emite(contingAuto, erroEnvio, envioConcluido);
    if (!contingAuto && tipoDocumento != QLatin1String("SAT") && !envioConcluido) {
        // the question of the contingency is not asked under "Registrando Venda..."
        aguarde(QString());
        bool entrou = false;
        try {
            entrou = EntraContingenciaAutomatica(g.Connection(), erroEnvio, idFuncionario, serialEstacao);
        } catch (const std::exception &e) {
            shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
        }
        if (entrou) {
            const TDados_NF primeira = m_venda;
            etapa(TEtapaFechamento::Contingencia);
            g.UtilizaBackupItens = true;
            const TResultadoFechamento r = executa(true);
            if (tela)
                tela->ContingenciaIniciada();
            // The first sale is voided only when the second one stands for it: otherwise it stays recorded,
            // not issued, for a later send.
            if (r != TResultadoFechamento::Gravada)
                return r;
            m_inutilizada = primeira.id_NFVenda;
            try {
                Transaction t(g.Connection());
                // With the sale that stands for it, should the first number turn out to be authorised. The
                // queue of numbers to void once the contingency ends is the contingency's, not a sale's row.
                Query q(
                    g.Connection(),
                    QStringLiteral("insert into TB_NFCE_INUTILIZ_CONTING (ID_NFVENDA, ID_NFVENDA_SUBSTITUTA) "
                                   "values (:ID, :SUBSTITUTA)"),
                    &t);
                q.param(QStringLiteral("ID")).setInteger(primeira.id_NFVenda);
                q.param(QStringLiteral("SUBSTITUTA")).setInteger(m_venda.id_NFVenda);
                q.execute();
                t.commit();
            } catch (const std::exception &) {
                shared::MostraMensagem(QStringLiteral("Erro ao gravar na tabela TB_NFCE_INUTILIZ_CONTING"),
                                       MessageKind::Error);
            }
            return r;
        }
    }

    aguarde(QString());
    if (m_emitida) {
        if (tela)
            tela->Emitida(m_venda, emitidaEmContingencia());
        posVenda();
    } else {
        if (confirmacaoCartoes || cartoes.tef) {
            try {
                if (confirmacaoCartoes)
                    confirmacaoCartoes->NaoEmitida();
                else
                    CartoesTEFNaoEmitida(m_pag, partesCartoes());
            } catch (const std::exception &e) {
                shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
            }
        }
        devolveCobrancaTroco();
    }
    congela(false);
    fechaHub(true);
    avisoContingencia();
    etapa(TEtapaFechamento::Fim);
    return TResultadoFechamento::Gravada;
}

TDados_NF TSequenciaFechamento::grava(bool contingAuto, bool repetida)
{
    auto &g = m_pag.gravacao();
    m_reciboCredito.clear();
    m_gravando = TDados_NF();
    etapa(TEtapaFechamento::Gravacao);
    // The change and the plans' interest, once and in this order: the change is what the customer gave over
    // the total, before the interest. The contingency re-run, and a recording tried again after the server
    // came back, record the same header and rows again as the first try left them (its rows carry the
    // interest already, which is no change).
    if (!contingAuto && !repetida) {
        const Currency troco = m_pag.TotalPagamentos() - m_pag.Total() - valorAdiantado;
        if (troco > Currency())
            g.Aberta.cabecalho.troco = troco;
        const Currency prazo = g.TemFormaPagamento(5) ? DefinePlanoPrazo(g) : Currency();
        AplicaJurosParcelamento(g, prazo, percJurosCartao);
    }
    const TDados_NF venda = g.GravaNFCe(tipoDocumento, contingAuto);
    // The pre-sales of the table control imported into the sale are closed with it.
    if (!g.Aberta.importados.preVendas.empty() &&
        shared::LeParametro(g.Connection(), QStringLiteral("BRASK_NOVO")).trimmed() == QLatin1String("S"))
        g.AtualizaStatusPreVenda();
    etapa(TEtapaFechamento::Itens);
    // The sale marked for the promotions service.
    Query q(g.Connection(),
            QStringLiteral("update or insert into TB_NFE_SCANNTECH (IDNFE, ENVIADO_CUPOM, ENVIADO_FECHAMENTO, "
                           "DTNFE) values (:ID, 0, 0, current_date) matching (IDNFE)"),
            &g.TransactionGravacao());
    q.param(QStringLiteral("ID")).setInteger(venda.id_NFVenda);
    q.execute();
    g.GravaFormaPagamento(venda.id_NFVenda);
    // The re-run debits no cash-back again: the first sale's debit moves to this one with its other rows.
    g.GravaFinanceiro(venda, !contingAuto);
    marcaPreVendasFechadas();
    if (contingAuto) {
        TransfereLancamentosVenda(g, m_venda.id_NFVenda, venda.id_NFVenda);
    } else {
        GeraCashbackVenda(g, venda, subtraiIcmsDesonerado, icmsDesonerado);
        m_reciboCredito = GravaCreditoLoja(g, venda.id_NFVenda, trocoComoCredito, valorTrocoComoCredito);
    }
    vinculaPagamentosServicos(venda);
    etapa(TEtapaFechamento::Pagamentos);
    etapa(TEtapaFechamento::Confirmacao);
    const int a2Apagados = g.Aberta.cabecalho.pagamentosA2Apagados;
    m_gravando = venda;
    g.Confirma();
    // A reopened sale deleted its earlier payment records: in SC their count control goes down by them, so
    // that the control still matches the records (the recording counted the new ones up); once, not again
    // for the contingency re-run's second sale.
    if (!contingAuto && a2Apagados > 0 && ufEmitente.trimmed().toUpper() == QLatin1String("SC"))
        shared::ControlaRegistrosPAF(&g.Connection(), QStringLiteral("AX"), -a2Apagados, shared::kModoGrava);
    return venda;
}

// Every pre-sale the sale imported is closed with it, each once, in the recording's transaction: a
// recording that fails leaves them open.
void TSequenciaFechamento::marcaPreVendasFechadas()
{
    auto &g = m_pag.gravacao();
    const QList<int> preVendas = g.PreVendasImportadas();
    if (preVendas.isEmpty())
        return;
    const QDateTime quando = relogio ? relogio->Agora() : QDateTime::currentDateTime();
    for (int id : preVendas)
        MarcaPreVendaFechada(id, g.Connection(), quando, &g.TransactionGravacao());
}

bool TSequenciaFechamento::gravadaAntesDaQueda()
{
    if (m_gravando.id_NFVenda <= 0)
        return false;
    auto &c = m_pag.gravacao().Connection();
    return LeCabecalhoVenda(c, m_gravando.id_NFVenda).has_value();
}

void TSequenciaFechamento::falhaDepoisDaGravacao(const std::exception &e)
{
    auto &g = m_pag.gravacao();
    const QString auditoria = textoOriginal(e);
    congela(false);
    aguarde(QString());
    // The sale was committed: the message does not say it was discarded.
    shared::MostraMensagem(
        QStringLiteral("A venda foi gravada, mas não foi possível concluir o fechamento.\r\rErro: \r") +
            comQuebras(textoDoErro(e)),
        MessageKind::Error);
    try {
        if (tela)
            tela->CupomAberto(false);
    } catch (const std::exception &) {
        // the screen is reset when its next sale opens
    }
    shared::RegistraAuditoria(g.Connection(), auditoria, build, shared::kAuditoriaErro,
                              static_cast<qint16>(idFuncionario), true);
    fechaHub(true);
}

void TSequenciaFechamento::falhaGravacao(const QString &erro, const QString &erroAuditoria, MessageKind tipo)
{
    auto &g = m_pag.gravacao();
    if (g.GravacaoAberta())
        g.Desfaz();
    congela(false);
    aguarde(QString());
    shared::MostraMensagem(QStringLiteral("Não foi possível gravar as informações desejadas.\r\rErro: \r") +
                               comQuebras(erro) + QStringLiteral("\r\rAs informações serão descartadas."),
                           tipo);
    if (tela)
        tela->CupomAberto(false);
    shared::RegistraAuditoria(g.Connection(), erroAuditoria, build, shared::kAuditoriaErro,
                              static_cast<qint16>(idFuncionario), true);
    fechaHub(false);
}

QString TextoDocumentoEmitido(const TDados_NF &venda, bool contingencia)
{
    const QString numero = venda.NF_Numero.trimmed();
    QString texto;
    if (venda.NF_Modelo.trimmed() == QLatin1String("59"))
        texto = QStringLiteral("CF-e SAT nº %1 emitido.").arg(numero);
    else if (contingencia)
        texto = QStringLiteral("NFC-e nº %1 emitida em contingência off-line: transmita-a em até 24 horas.")
                    .arg(numero);
    else
        texto = QStringLiteral("NFC-e nº %1 autorizada.").arg(numero);
    return texto + QStringLiteral(" Tecle F2 para abrir uma nova venda");
}

bool TSequenciaFechamento::emite(bool contingAuto, QString &erroEnvio, bool &envioConcluido)
{
    etapa(TEtapaFechamento::Emissao);
    if (tipoDocumento == QLatin1String("SAT")) {
        envioConcluido = true;
        if (!emissor)
            return false;
        bool emitida = false;
        try {
            // The device checks the document's total: what is paid now and the advances paid before.
            emitida = emissor->Emite(m_venda.id_NFVenda, m_pag.Total() + valorAdiantado, false);
        } catch (const std::exception &e) {
            shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
        }
        if (emitida)
            abreGavetaEmitida();
        return emitida;
    }
    if (!emissor) {
        envioConcluido = true; // nothing was tried: no contingency for a send that is not available
        return false;
    }
    bool emitida = false;
    try {
        emitida = emissor->Emite(m_venda.id_NFVenda, m_pag.Total() + valorAdiantado, contingAuto);
        envioConcluido = true;
    } catch (const std::exception &e) {
        erroEnvio = textoDoErro(e);
    }
    // A send that failed may have been authorised (an answer lost after acceptance): the authority is asked
    // by the key first, so an authorised document is not issued a second time in contingency, and the
    // cashier is not shown a failure of a sale that was issued.
    if (!envioConcluido) {
        try {
            if (emissor->Situacao(m_venda.id_NFVenda).trimmed() == QLatin1String("100"))
                emitida = envioConcluido = true;
        } catch (const std::exception &) {
            // unknown: the failure stands
        }
    }
    if (!envioConcluido)
        shared::MostraMensagem(MensagemFalhaEnvioNFCe(comQuebras(erroEnvio)), MessageKind::Error);
    if (emitida)
        abreGavetaEmitida();
    return emitida;
}

// The drawer by command once the document was issued (an NFC-e authorised or a CF-e accepted): the
// change comes out of it. Its failure is shown and undoes nothing.
void TSequenciaFechamento::abreGavetaEmitida()
{
    auto &c = m_pag.gravacao().Connection();
    bool ok = false;
    const int gaveta = shared::LeParametro(c, QStringLiteral("NFCE_GAVETA_USAR_COMANDO")).trimmed().toInt(&ok);
    if (!ok || gaveta == 0 || !dispositivos)
        return;
    try {
        dispositivos->AbreGaveta();
    } catch (const std::exception &e) {
        shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
    }
}

// After an issued sale: each action with its own handler, then the card manager's confirmation, which runs
// whatever failed before it (an unconfirmed card of an issued sale would be undone).
bool TSequenciaFechamento::emitidaEmContingencia() const
{
    if (tipoDocumento == QLatin1String("SAT"))
        return false;
    try {
        auto &c = m_pag.gravacao().Connection();
        return VendaEmContingencia(c, m_venda.id_NFVenda);
    } catch (const std::exception &) {
        return false;
    }
}

void TSequenciaFechamento::posVenda()
{
    registraPagamentosVFPe();
    if (!confirmacaoCartoes) {
        try {
            RegistraEnvioCartoesTEF(m_pag, partesCartoes());
        } catch (const std::exception &e) {
            shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
        }
    }
    depositaTroco();
    executaAcoesPosVenda(false);
    try {
        etapa(TEtapaFechamento::ConfirmacaoTEF);
        if (confirmacaoCartoes)
            confirmacaoCartoes->Confirma();
        else
            ConfirmaCartoesTEF(m_pag, partesCartoes());
    } catch (const std::exception &e) {
        shared::MostraMensagem(comQuebras(textoDoErro(e)), MessageKind::Error);
    }
    executaAcoesPosVenda(true);
}

void TSequenciaFechamento::executaAcoesPosVenda(bool depoisDosCartoes)
{
    for (size_t i = 0; i < acoesPosVenda.size(); ++i) {
        const TAcaoPosVenda &a = acoesPosVenda[i];
        if (a.depoisDosCartoes != depoisDosCartoes)
            continue;
        try {
            etapa(TEtapaFechamento::PosVenda, static_cast<int>(i));
            if (a.executa)
                a.executa(m_venda);
        } catch (const std::exception &e) {
            const QString erro = comQuebras(textoDoErro(e));
            // A receipt of a document issued offline is the consumer's only copy: how to print it later.
            if (a.nome == QLatin1String("Cupom") && emitidaEmContingencia())
                shared::MostraMensagem(MensagemCupomContingenciaNaoImpresso(erro), MessageKind::Error);
            else
                shared::MostraMensagem(a.nome + QStringLiteral(": ") + erro, MessageKind::Error);
        }
    }
}

// A CE station issuing CF-e through the state integrator tells the payment validator the CF-e each of its
// validated payments ended in (a payment the validator stored locally has no queue number). Any failure
// ends this step quietly: the sale stays issued.
void TSequenciaFechamento::registraPagamentosVFPe()
{
    if (ufEmitente.trimmed().toUpper() != QLatin1String("CE") || tipoDocumento != QLatin1String("SAT") ||
        mfeSemIntegrador || !dispositivos)
        return;
    try {
        for (const TPagamentoAberto &p : m_pag.Pagamentos()) {
            const int fila = p.vfpe.idPagamento;
            if (fila <= 0 || p.vfpe.id <= 0)
                continue;
            aguarde(QStringLiteral("Registrando pagamentos no VFPe..."));
            if (!p.vfpe.local)
                dispositivos->RespostaFiscalVFPe(fila);
            aguarde(QString());
        }
    } catch (const std::exception &) {
        aguarde(QString());
    }
}

// A station that prints no receipt and asks no customer: the first sale reminds the cashier to send the
// document by electronic means; in SC the customer form asks to identify the customer or print.
void TSequenciaFechamento::avisoSemImpressao()
{
    auto &c = m_pag.gravacao().Connection();
    if (shared::LeParametro(c, QStringLiteral("NFCE_IMPRIME_NFCE")).trimmed() == QLatin1String("S") ||
        shared::LeParametro(c, QStringLiteral("NFCE_NAO_INFORMA_CLIENTE")).trimmed() != QLatin1String("S"))
        return;
    if (primeiroCupom)
        shared::MostraMensagem(TNFCe::MsgNaoImprimir(), MessageKind::Information);
    if (ufEmitente.trimmed().toUpper() == QLatin1String("SC") && hub)
        hub->InformaClienteSC();
}

void TSequenciaFechamento::avisoContingencia()
{
    if (tipoDocumento == QLatin1String("SAT"))
        return;
    int id = 0;
    try {
        id = TContingencia::IDContingencia(m_pag.gravacao().Connection(), serialEstacao);
    } catch (const std::exception &) {
        return;
    }
    if (id > 0)
        shared::MostraMensagem(QStringLiteral("Atenção!\r\rVocê está operando em modo de contingência off-line. "
                                              "Lembre-se que todas as notas fiscais geradas nessa condição devem "
                                              "ser transmitidas à SEFAZ em no máximo 24 horas!"),
                               MessageKind::Warning);
}

} // namespace tavil::pos::fechamento
