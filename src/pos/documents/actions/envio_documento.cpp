// Sending one document of the issued-sales list, and the two authority queries of the list's buttons.
#include "pos/documents/actions/envio_documento.h"

#include <algorithm>

#include <QFile>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/funcoes_nfce.h"
#include "pos/documents/status_documentos.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/grava_vinculo_caixa_venda.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/sat/pdv/datasnap_client.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The refusal in RecusaEnvio, the history written to the daily movement and the manual-reversal
// message all take this text, so what the operator reads matches what was recorded.
const QString kOrigemGerencial = QStringLiteral("Pré Venda Gerencial");

QString opcaoAlterar(bool sat)
{
    return sat ? QStringLiteral("\"Alterar CFe SAT não transmitido\"")
               : QStringLiteral("\"Alterar NFCe Não Transmitida\"");
}

// Serves both as a whole message, for an unconfirmed TEF transfer, and as the ending of the
// change-to-wallet refusal, so it has to read well in either place.
QString finalizeNovamente(bool sat)
{
    return QStringLiteral("Utilize a opção ") + opcaoAlterar(sat) +
           (sat ? QStringLiteral(" e finalize o cupom fiscal eletrônico informando os pagamentos novamente.")
                : QStringLiteral(" e finalize a nota fiscal informando os pagamentos novamente."));
}

// The two models treat an unexpected status in opposite ways. A CF-e counts as processed only when
// one of the three tests recognises its status, so an unknown one may still be sent; an NFC-e
// counts as processed unless its status is recognised as pending, so an unknown one is refused.
bool processada(const TLinhaDocumento &l)
{
    if (l.ehSAT())
        return EhSATInutilizadoDenegado(l.status) || EhSATAutorizado(l.status) || EhSATCancelado(l.status);
    return !EhNFCePendente(l.status);
}

// The comparison is case-sensitive after trimming. EnviaDocumento also asks this before the day's
// stock routine, so that the routine does not run for a sale RecusaEnvio is about to refuse for
// its payment form.
bool formaCondicional(const TLinhaDocumento &l)
{
    const QString forma = l.formaPagto.trimmed();
    return forma == QLatin1String("Condicional") || forma == QLatin1String("Nenhuma");
}

QString textoProcessada(bool sat)
{
    return sat ? QStringLiteral("Cupom fiscal eletrônico processado, confira o status.")
               : QStringLiteral("Nota fiscal de consumidor eletrônica processada, confira o status.");
}

// An NFC-e step's error as an error message ("[n]" turned into line breaks).
void mostraErroNFCe(const std::exception &e)
{
    // The cast gives null for every other exception type, whose what() is then read as UTF-8.
    const auto *nfce = dynamic_cast<const EGeracaoNFCe *>(&e);
    shared::MostraMensagem(TextoErroNFCe(nfce ? nfce->mensagem() : QString::fromUtf8(e.what())),
                           MessageKind::Error);
}

// Runs `passo` in a transaction of its own: committed when it returns, rolled back (its error shown) when
// it raises. False when it raised.
bool emTransacao(platform::db::Connection &c, const std::function<void(Transaction &)> &passo)
{
    // Locals are destroyed in reverse order, so this has to stay declared before `t`: the
    // transaction is gone by the time the held messages appear and no lock waits on the operator.
    shared::TMensagensAoSair mensagens; // shown once the transaction ended
    Transaction t(c);
    try {
        passo(t);
        t.commit();
        return true;
    } catch (const std::exception &e) {
        // The step receives `t` itself and may already have ended it, so the rollback is asked
        // only of a transaction still open.
        if (t.isActive())
            t.rollback();
        mostraErroNFCe(e);
    }
    return false;
}

// The cash or cheque the converted coupon took, reversed in the daily movement once the coupon's own
// register movement is closed: a credit on CTA_CAIXA and a debit on CTA_VENDA_MERC, both or neither (a
// savepoint in the send's transaction), the manual-reversal message when neither was written.
void EstornaValorPreVendaGerencial(int idNFVenda, Transaction &t)
{
    platform::db::Connection &c = t.connection();
    Query q(c, QStringLiteral("select ID_PDV_MOV from TB_GR_CONVERTIDO where ID_NFVENDA = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    // A sale without a conversion row has no coupon movement to correct, so the function ends
    // without a message.
    if (q.eof())
        return;
    const int idMov = q.field(0).asInteger();
    q.close();
    // The sale's first payment in cash or by cheque.
    const std::optional<TDadosVendaPdv> venda = LeVenda(t, idNFVenda);
    if (!venda)
        return;
    // Only the first match in list order is reversed, not a sum: with 30,00 under form 3, 50,00
    // under form 1 and 20,00 under form 2, the value is 50,00.
    const auto pagamento =
        std::find_if(venda->pagamentos.cbegin(), venda->pagamentos.cend(),
                     [](const TPagamentoVendaPdv &p) { return p.idForma == 1 || p.idForma == 2; });
    if (pagamento == venda->pagamentos.cend())
        return;
    const platform::Currency valor = pagamento->valor;
    // The date comes from the database in the same query, so the reversal does not depend on the
    // station's clock.
    Query m(c, QStringLiteral("select DT_HR_FECHAMENTO, ID_PDV as PDV_ORIGEM, current_date from TB_PDV_MOV "
                              "where ID_PDV_MOV = :ID"),
            &t);
    m.param(QStringLiteral("ID")).setInteger(idMov);
    m.open();
    // A null closing time means the coupon's movement is still open, and then nothing is reversed;
    // the same goes for a missing movement or a value of zero or less.
    if (m.eof() || m.field(0).isNull() || !(valor > platform::Currency()))
        return;
    const int pdvOrigem = m.field(1).asInteger();
    const platform::TDateTime hoje = platform::TDateTime::fromDate(m.field(2).asDate());
    m.close();
    // The register is padded to three digits: sale 1234 from register 7 gives "Estorno Pré Venda
    // Gerencial nº 1234 CAIXA nº 007".
    const QString historico = QStringLiteral("Estorno ") + kOrigemGerencial + QStringLiteral(" nº ") +
                              QString::number(idNFVenda) + QStringLiteral(" CAIXA nº ") +
                              QStringLiteral("%1").arg(pdvOrigem, 3, 10, QLatin1Char('0'));
    const QString hora = HoraServidor(c, &t);
    const QString ponto = QStringLiteral("ESTORNO_GERENCIAL");
    // The send's own writes are already in this transaction. The savepoint lets a half-written
    // pair of entries be undone without losing them.
    t.setSavepoint(ponto);
    bool ok = false;
    try {
        // A result of 0 counts as not written. The && stops at the first failure, so the debit is
        // not attempted when the credit failed.
        ok = shared::InsereMovimentoDiario(c, ContaParametroCaixa(c, QStringLiteral("CTA_CAIXA")), hora, hoje,
                                           historico, QStringLiteral("C"), valor, -1, QString(), &t) != 0 &&
             shared::InsereMovimentoDiario(c, ContaParametroCaixa(c, QStringLiteral("CTA_VENDA_MERC")), hora,
                                           hoje, historico, QStringLiteral("D"), valor, -1, QString(), &t) != 0;
    } catch (const std::exception &) {
        // The exception must not leave here: enviaNFCe calls this outside its try, and an escape
        // would skip the commit of a send that has already been made.
        ok = false;
    }
    if (ok) {
        t.releaseSavepoint(ponto);
        return;
    }
    t.rollbackToSavepoint(ponto);
    shared::MostraMensagem(QStringLiteral("Erro ao estornar o valor de '") + platform::FormatFloat(QStringLiteral("#,##0.00"), valor) +
                               QStringLiteral("'referente ao documento de ") + kOrigemGerencial +
                               QStringLiteral(" nº ") + QString::number(idNFVenda) +
                               QStringLiteral("\r\rPor favor, efetue o estorno manual no Caixa."),
                           MessageKind::Information);
}

// The CF-e of the row through the station's device (an error shown, "[n]" a line break) or the SAT-sharing
// server (its answer shown: information when it sent, error when not; a server out of reach said).
void enviaCFe(const TLinhaDocumento &l, TContextoAcoes &ctx)
{
    // Declared outside the try so that it lives until the function ends, which closes the popup on
    // every way out, including the early return of the hook.
    const TAguardeAcao aguarde(ctx, QStringLiteral("Aguarde, enviando CFe"));
    // The hook replaces both routes below and is called outside the try, so showing its errors is
    // left to it.
    if (ctx.enviaCFe) {
        ctx.enviaCFe(l);
        return;
    }
    try {
        if (TCFeDados::bSatLocal) {
            sat::TSat s(ctx.idPdvTela, &ctx.conexao);
            // The callback may close the popup early and the destructor then sends the empty text
            // again, so ctx.aguarde has to accept being closed twice.
            s.FechaAguarde = aguarde.Fecha();
            s.EnviarVenda(l.idNFVenda, l.valorTotal);
        } else {
            sat::EnviaCFeServidor(l.idNFVenda, ctx.idPdvTela);
        }
    } catch (const std::exception &e) {
        shared::MostraMensagem(
            QString::fromUtf8(e.what()).replace(QStringLiteral("[n]"), QStringLiteral("\r")),
            MessageKind::Error);
    }
}

// Works in two transactions, first the query and then the send, so that rolling back the send
// cannot undo what the query recorded. `enviada` is written only on success, so the caller must
// start it as false.
void enviaNFCe(const TLinhaDocumento &l, TContextoAcoes &ctx, bool convertida, bool &enviada)
{
    platform::db::Connection &c = ctx.conexao;
    // Comes before the authority is contacted, so a closed register stops the send with nothing
    // transmitted.
    if (convertida && !VinculaVendaAoCaixa(l, ctx))
        return;
    // The authority's view first: the state it records stays even when the send fails.
    const bool consultou = emTransacao(c, [&](Transaction &t) {
        auto n = ctx.novaNFCe();
        n->ConsultaNFCe(l.chaveConsulta(), l.idNFVenda, t);
    });
    // Read back from the database because `l.status` still holds what the window's row had before
    // the query.
    const QString agora = StatusGravadoNFCe(c, l.idNFVenda);
    // Only a query that succeeded and left a status that is no longer pending stops the send. If
    // the query failed, or the sale has no recorded status, the send goes ahead.
    if (consultou && !agora.isEmpty() && !EhNFCePendente(agora)) {
        shared::MostraMensagem(QStringLiteral("Nota fiscal de consumidor eletrônica processada. Apenas notas "
                                              "fiscais não processadas podem ser reenviadas."),
                               MessageKind::Information);
        return;
    }
    shared::TMensagensAoSair mensagens; // shown once the send's transaction and lock ended
    Transaction t(c);
    auto n = ctx.novaNFCe();
    bool erro = false;
    try {
        n->EnviarNFCe(l.idNFVenda, t);
    } catch (const std::exception &e) {
        erro = true;
        // Raised while the transaction is still open; `mensagens` holds it until after the
        // rollback below.
        mostraErroNFCe(e);
    }
    // Runs before the commit, so the reversal entries and the send's records are stored together
    // or not at all.
    if (convertida && !erro && t.isActive())
        EstornaValorPreVendaGerencial(l.idNFVenda, t);
    if (erro) {
        if (t.isActive())
            t.rollback();
        return;
    }
    t.commit();
    // Says that the send ended without error and was committed, not that the document was
    // authorised; the receipt therefore checks the recorded status again.
    enviada = true;
    // the consumer's receipt, never printed while the document was pending
    if (!l.contingencia && ctx.imprimeNFCeAutorizada && EhNFCeAutorizada(StatusGravadoNFCe(c, l.idNFVenda)))
        ctx.imprimeNFCeAutorizada(l.idNFVenda);
}

} // namespace

QString StatusGravadoNFCe(platform::db::Connection &c, int idNFVenda)
{
    return LinhaNFCeVenda(c, idNFVenda).status.trimmed();
}

// Links a converted sale to the screen's register: its open movement (regime "F") or, for a register
// without movements, the row's register. False, after its message, when the register is closed.
bool VinculaVendaAoCaixa(const TLinhaDocumento &l, TContextoAcoes &ctx)
{
    platform::db::Connection &c = ctx.conexao;
    if (TPdv::Regime(ctx.idPdvTela, &c) == QLatin1String("F")) {
        const int mov = TPdv::CaixaAberto(ctx.idPdvTela, &c);
        if (mov == 0) {
            shared::MostraMensagem(
                QStringLiteral("Caixa fechado. É necessário abrir o caixa para transmitir esse documento."),
                MessageKind::Information);
            return false;
        }
        MudaMovimentoDaVenda(c, l.idNFVenda, mov);
        return true;
    }
    // Register 0 on the row leaves the sale's register as it is and still counts as success.
    if (l.idPdv != 0)
        MudaCaixaDaVendaDireta(c, l.idNFVenda, l.idPdv);
    return true;
}

QString TLinhaDocumento::chaveConsulta() const
{
    // Only the length is checked. Sale 1234 with a key not yet built is queried as "1234".
    return chave.trimmed().size() == 44 ? chave.trimmed() : QString::number(idNFVenda);
}

std::unique_ptr<TNFCe> TContextoAcoes::novaNFCe() const
{
    // Each call yields a new object, so the query and the send of one document share no state
    // through it.
    return criaNFCe ? criaNFCe() : std::make_unique<TNFCe>(nullptr, &conexao);
}

QString ConfirmacaoTEF(platform::db::Connection &c, int idNFVenda)
{
    const std::optional<TDadosVendaPdv> venda = LeVenda(c, idNFVenda);
    const TPagamentoVendaPdv *tef = venda ? venda->PagamentoTefIntegrado() : nullptr;
    return tef ? tef->transacaoConfirmada.trimmed() : QString();
}

// ConfirmacaoTEF gives an empty text for a sale not found, for one without an integrated TEF
// payment and for a blank confirmation, and none of these blocks a send; only an explicit "N"
// does.
bool TEFNaoConfirmada(platform::db::Connection &c, int idNFVenda)
{
    return ConfirmacaoTEF(c, idNFVenda) == QLatin1String("N");
}

bool TemTrocoSimples(platform::db::Connection &c, int idNFVenda)
{
    const std::optional<TDadosVendaPdv> venda = LeVenda(c, idNFVenda);
    return venda && venda->TemPagamentoDaForma(11);
}

// The first check that matches decides the text, so a "Condicional" sale that is also processed
// gets the payment-form message. The first two checks need only the row; the later ones read the
// database. An empty result lets the send go on.
std::optional<TRecusaAcao> RecusaEnvio(const TLinhaDocumento &l, platform::db::Connection &c)
{
    const bool sat = l.ehSAT();
    if (formaCondicional(l))
        return TRecusaAcao{QStringLiteral("Não é possível Enviar documento de origem ") + kOrigemGerencial +
                               QStringLiteral(" com a forma Condicional.\r\rÉ necessário Abrir para definir a "
                                              "forma de pagamento correta."),
                           MessageKind::Information};
    if (processada(l))
        return TRecusaAcao{textoProcessada(sat), MessageKind::Information};
    if (TemTrocoSimples(c, l.idNFVenda)) {
        const QString inicio =
            sat ? QStringLiteral("Não é possível reenviar cupons fiscais eletrônicos com pagamento via Troco "
                                 "Simples pois o valor já foi estornado para o cliente. \r\r")
                : QStringLiteral("Não é possível reenviar notas com pagamento via Troco Simples pois o valor "
                                 "já foi estornado para o cliente. \r\r");
        return TRecusaAcao{inicio + finalizeNovamente(sat), MessageKind::Warning};
    }
    // The conditions run from cheapest to dearest: a contingency document ends the test without a
    // query, and a converted one before its payments are loaded.
    if (!l.contingencia && !shared::NotaConvertidaDeCupom(c, l.idNFVenda) && TEFNaoConfirmada(c, l.idNFVenda))
        return TRecusaAcao{finalizeNovamente(sat), MessageKind::Warning};
    return std::nullopt;
}

bool EnviaDocumento(const TLinhaDocumento &l, TContextoAcoes &ctx)
{
    platform::db::Connection &c = ctx.conexao;
    // A sale key of 0 stands for a list with no current row.
    if (l.idNFVenda == 0) {
        shared::MostraMensagem(QStringLiteral("Não há nenhuma nota para ser enviada."), MessageKind::Information);
        return false;
    }
    const bool convertida = shared::NotaConvertidaDeCupom(c, l.idNFVenda);
    // Runs before RecusaEnvio, so a converted document refused there for another reason, such as
    // being already processed, has still triggered it.
    if (convertida && !formaCondicional(l) && ctx.primeiroDocumentoDoDia)
        ctx.primeiroDocumentoDoDia();
    if (const auto recusa = RecusaEnvio(l, c)) {
        shared::MostraMensagem(recusa->texto, recusa->tipo);
        return false;
    }
    // Any parameter value other than "N", an empty one included, skips the stock check. It stays
    // after the refusals because it may produce composed products through `produzComposicao`,
    // which a refused document should not cause.
    if (shared::LeParametro(c, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed() == QLatin1String("N") &&
        !TFuncoesNFCe::ValidarEstoqueItens(c, l.idNFVenda, QString(), nullptr, true, ctx.produzComposicao))
        return false;
    if (l.ehSAT()) {
        enviaCFe(l, ctx);
        // False here does not mean failure: the result reports NFC-e sends only, and a CF-e's
        // outcome reaches the operator through messages.
        return false;
    }
    bool enviada = false;
    enviaNFCe(l, ctx, convertida, enviada);
    return enviada;
}

void ConsultaStatusDocumento(const TLinhaDocumento &l, TContextoAcoes &ctx)
{
    if (l.ehSAT()) {
        shared::MostraMensagem(QStringLiteral("Opção não disponível para CFe SAT"), MessageKind::Information);
        return;
    }
    if (EhNFCeInutilizadaDenegada(l.status) || EhNFCeCancelada(l.status)) {
        shared::MostraMensagem(textoProcessada(false), MessageKind::Information);
        return;
    }
    // The result can be ignored because emTransacao has already rolled back and shown any error.
    emTransacao(ctx.conexao, [&](Transaction &t) {
        auto n = ctx.novaNFCe();
        n->ConsultaNFCe(l.chaveConsulta(), l.idNFVenda, t);
    });
}

bool ConsultaDigest(const TLinhaDocumento &l, TContextoAcoes &ctx, const QString &pastaXML)
{
    if (l.ehSAT()) {
        shared::MostraMensagem(QStringLiteral("Opção não disponível para CFe SAT"), MessageKind::Information);
        return false;
    }
    static const QStringList finais{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                                    QStringLiteral("110"), QStringLiteral("135"), QStringLiteral("136")};
    // Ends without a message, so a caller that wants to tell the operator has to use the returned
    // false.
    if (finais.contains(l.status.trimmed()))
        return false;
    const QString chave = l.chave.trimmed();
    if (!chave.isEmpty()) {
        const QString pasta = pastaXML.isEmpty() ? shared::PastaXML() : pastaXML;
        const QString arquivo = LocalizaArquivoNFCe(CaminhoArquivoNFCe(pasta, chave));
        if (!arquivo.isEmpty()) {
            QString anterior = arquivo;
            // Cuts the suffix by position from the end, so the same text elsewhere in the path is
            // untouched. It relies on the located name ending in "-nfe.xml", which is 8
            // characters: a name with a 44-character key has 52, and the cut starts at index 44.
            anterior.replace(anterior.size() - int(qstrlen("-nfe.xml")), int(qstrlen("-nfe.xml")),
                             QStringLiteral("-nfe-ant.xml"));
            QFile::rename(arquivo, anterior); // fails, keeping both, when the set-aside file exists
        }
    }
    // Must follow the rename, so that the document stored by the query does not meet the old file
    // under the same name. It also runs when there is no key or no stored file.
    ConsultaStatusDocumento(l, ctx);
    // True means the query was asked for; an error in it was shown but is not reported here.
    return true;
}

void ConsultaStatusServico(const QString &tipoCFe, TContextoAcoes &ctx)
{
    if (tipoCFe.trimmed().compare(QLatin1String("SAT"), Qt::CaseInsensitive) == 0) {
        shared::MostraMensagem(QStringLiteral("Opção não disponível para CFe SAT"), MessageKind::Information);
        return;
    }
    try {
        const QString r = ctx.novaNFCe()->ConsultarServidorNFCe();
        // The answer is recognised by its first three characters; any other answer is shown whole,
        // still as information.
        shared::MostraMensagem(r.left(3) == QLatin1String("107") ? QStringLiteral("Serviço em Operação") : r,
                               MessageKind::Information);
    } catch (const EGeracaoNFCe &e) {
        shared::MostraMensagem(e.mensagem(), MessageKind::Error);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

QString TextoErroNFCe(const QString &mensagem)
{
    // QString::replace changes the string in place, hence the copy. "Falha[n]Tente novamente"
    // becomes two lines separated by a carriage return.
    QString r = mensagem;
    return r.replace(QStringLiteral("[n]"), QStringLiteral("\r"));
}

} // namespace tavil::pos
