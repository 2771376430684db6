/*
 * Creates the receivable that a reconciliation row lacks, or a replacement for one cancelled here
 * but still alive at the acquirer. TipoInclusaoConta tells which case applies and RecusaInclusao
 * whether it is barred; GravaInclusaoConta asks neither, so the caller must do so first.
 * LeDadosRecriacao takes the customer and accounts from the old receivable. The receivable, its
 * two daily movements and the card link are then written in one transaction.
 */
#include "backoffice/finance/cards/card_recon_include.h"

#include <stdexcept>

#include "backoffice/finance/cards/card_recon_links.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// A posting routine that answered failure: its text (if any) is in UltimoErroFinanceiro.
struct FalhaLancamento
{
};

// A parameter that is missing or not a number gives 0.
int parametroInteiro(Connection &c, const char *nome) { return shared::LeParametro(c, QString::fromLatin1(nome)).toInt(); }

} // namespace

// The status is taken from the field asked for, so one row can give different answers for the sale
// and for the receipt.
TipoInclusao TipoInclusaoConta(const LinhaConciliacaoCartao &r, CampoStatus campo)
{
    if (r.vinculada() && r.BCANCELADA && !r.ADM_CANCELADA && r.status(campo) == kDivergente)
        return TipoInclusao::Recriacao;
    if (r.status(campo) == kNaoCadastrada)
        return TipoInclusao::Criacao;
    return TipoInclusao::Nenhuma;
}

QString RecusaInclusao(const LinhaConciliacaoCartao &r)
{
    return r.ADM_CANCELADA ? QStringLiteral("Essa parcela não pode ser cadastrada no Tavil, pois está cancelada na Stone.")
                           : QString();
}

QString DocumentoInclusao(const LinhaConciliacaoCartao &r)
{
    if (r.DOCUMENTO.contains(QLatin1String("Parcela")))
        return r.NUM_AUT + QLatin1Char('-') + QStringLiteral("%1").arg(r.PARCELA, 2, 10, QLatin1Char('0'));
    return r.DOCUMENTO;
}

// Builds a 17 character reference: D, the last four digits of the id and the document filled to
// twelve with zeros. Id 12345 and document 123456-02 give D2345000012345602. Only the first hyphen
// is removed, and a longer document keeps its last twelve characters.
QString ReferenciaInclusao(int idContaReceber, const QString &documento)
{
    QString doc = documento.trimmed();
    const int traco = doc.indexOf(QLatin1Char('-'));
    if (traco >= 0)
        doc.remove(traco, 1);
    const QString id = QStringLiteral("%1").arg(idContaReceber, 4, 10, QLatin1Char('0')).right(4);
    return (QStringLiteral("D") + id + (QStringLiteral("000000000000") + doc).right(12)).left(17);
}

QString ObservacaoInclusao(const QString &anterior, const LinhaConciliacaoCartao &r)
{
    // The trim also drops the leading line break when there was no earlier note.
    return (anterior + QStringLiteral("\r\nGerada na conciliação\r\nStone ID: ") + r.STONE_ID).trimmed();
}

DadosInclusaoConta LeDadosRecriacao(Connection &conexao, int idContaReceber)
{
    DadosInclusaoConta d;
    // Set before the read, so it is filled even when no row is found. The inner join means a
    // receivable without its customer also counts as not found, and the other fields then keep
    // their defaults.
    d.idContaAntiga = idContaReceber;
    Transaction leitura(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select tcr.id_cliente, tcr.id_portador, tcr.id_vendedor, tcr.id_ctapla_origem, tcr.id_conta, "
                           "tcr.observacao, tcli.nome from TB_CONTA_RECEBER tcr inner join tb_cliente tcli on "
                           "tcli.id_cliente = tcr.id_cliente where tcr.id_ctarec = :ID"),
            &leitura);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    if (q.eof()) {
        d.nomeCliente.clear();
        return d;
    }
    d.idCliente = q.field(0).asInteger();
    d.idPortador = q.field(1).asInteger();
    d.idVendedor = q.field(2).asInteger();
    d.idContaPlanoOrigem = q.field(3).asInteger();
    d.idConta = q.field(4).asInteger();
    d.observacao = q.field(5).asString();
    d.nomeCliente = q.field(6).asString();
    return d;
}

int GravaInclusaoConta(Connection &conexao, const LinhaConciliacaoCartao &r, const DadosInclusaoConta &dados,
                       int idAdministradora, int idBandeira, QString *erro)
{
    // Cleared first so that the text read after a failure belongs to this attempt.
    shared::DefineUltimoErroFinanceiro(QString());
    const int contaVenda = parametroInteiro(conexao, "CTA_VENDA_MERC");
    const int contaReceber = parametroInteiro(conexao, "CTA_CTAS_RECEBER");
    // What the postings say is shown once the transaction ended: after the commit all of it, after the
    // rollback only the warnings (the caller then tells the failure).
    shared::TMensagensAdiadas adiadas;
    try {
        Transaction t(conexao);
        const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CTAREC_ID"), 1);
        const QString documento = DocumentoInclusao(r);
        // Only the part still owed: 100,00 with 30,00 cancelled gives 70,00. The same amount goes
        // to the receivable and to both movements, so debit and credit balance.
        const Currency valor = r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO;
        if (shared::GravaContaReceber(t, id, dados.idCliente, dados.idPortador, dados.idContaPlanoOrigem,
                                      dados.idVendedor, documento, r.HISTORICO, QStringLiteral("D"),
                                      ReferenciaInclusao(id, documento), r.ADM_DT_EMISSAO, r.ADM_DT_VENCTO, valor, 0,
                                      r.NUM_AUT, QString(), dados.idConta, ObservacaoInclusao(dados.observacao, r))
            == 0)
            throw FalhaLancamento{};
        const platform::TDateTime servidor = shared::DataHoraServidor(&conexao, QLatin1Char('X'));
        // The movements carry the server's day, while the receivable keeps the acquirer's issue
        // date, so the two can differ. One reading of the clock serves both movements.
        const platform::TDateTime agora = platform::TDateTime::fromDate(servidor.date());
        const QString hora = servidor.time().toString(QStringLiteral("HH:mm"));
        const auto movimento = [&](int conta, const QString &historico, const QString &tipo) {
            const int mov = shared::LancaMovimentoDiario(conexao, conta, agora, hora, historico, tipo, valor, -1,
                                                         QString(), QString(), QString(), &t);
            // These routines report failure by their return value. Throwing turns it into a way
            // out of the try block, so the receivable and any movement already written are undone
            // together.
            if (mov == 0 || !shared::VinculaMovimentoContaReceber(t, id, mov))
                throw FalhaLancamento{};
        };
        movimento(contaVenda, r.HISTORICO.left(45).trimmed() + QStringLiteral(" doc.") + documento, QStringLiteral("C"));
        movimento(contaReceber, QStringLiteral("doc.") + documento + QLatin1Char('-') + dados.nomeCliente,
                  QStringLiteral("D"));
        // Flags the replaced receivable so that ConsultaContas skips it. Being in the same
        // transaction, the flag is kept only if the replacement is, so the old one does not vanish
        // after a failure.
        if (dados.idContaAntiga > 0) {
            Query q(conexao, QStringLiteral("update TB_CONTA_RECEBER set IGNORA_CONCIL_CARTAO = 'S' where id_ctarec = :ID"),
                    &t);
            q.param(QStringLiteral("ID")).setInteger(dados.idContaAntiga);
            q.execute();
        }
        GravaVinculoBandeira(t, id, r, idBandeira, idAdministradora);
        t.commit();
        adiadas.Mostra();
        return id;
    } catch (const FalhaLancamento &) {
        // The transaction was destroyed uncommitted on leaving the try block. adiadas is declared
        // outside it so that it still exists here.
        if (erro)
            *erro = shared::UltimoErroFinanceiro();
    } catch (const std::exception &e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
    }
    adiadas.Mostra(true);
    // Zero means nothing was kept; erro may still be empty if the posting routine gave no text.
    return 0;
}

} // namespace tavil::backoffice
