// Sending every pending or contingency document of the issued-sales list, and voiding the numbers an
// automatic contingency queued.
#include "pos/documents/actions/envio_contingencia.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/status_documentos.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Query;

QString JustificativaInutilizacaoContingencia()
{
    return QStringLiteral("Entrada em contingência automática servidor indisponível");
}

bool EnviaNotasContingencia(const std::vector<TDocumentoReenvio> &lista, bool bPendente,
                            const QString &sAmbiente, TContextoAcoes &ctx,
                            const TExecutaReenvio &executaReenvio)
{
    if (TContingencia::IDContingencia(&ctx.conexao) > 0) {
        shared::MostraMensagem(
            QStringLiteral("Para enviar as notas geradas em contingência é necessário sair do "
                           "estado de contingência e retornar ao estado normal de emissão."),
            MessageKind::Error);
        return false;
    }
    // the pending NFC-e of sales whose receipt was never printed (none issued in contingency)
    QList<int> pendentes;
    if (bPendente && ctx.imprimeNFCeAutorizada)
        for (const TDocumentoReenvio &d : lista)
            if (!d.contingencia && d.modelo.trimmed() != QLatin1String("59") &&
                !EhNFCeAutorizada(StatusGravadoNFCe(ctx.conexao, d.idNFVenda)))
                pendentes << d.idNFVenda;
    if (lista.empty()) {
        shared::MostraMensagem(QStringLiteral("Não existe nota gerada em contingência para ser enviada."),
                               MessageKind::Information);
    } else if (executaReenvio) {
        executaReenvio(lista, bPendente);
    } else {
        TReenvioNFCe r(ctx.conexao);
        r.bPendentes = bPendente;
        r.caixa = ctx.idPdvTela;
        if (ctx.criaNFCe)
            r.EnviaNFCe = [&ctx](int id, platform::db::Transaction &t) {
                return ctx.novaNFCe()->EnviarNFCe(id, t);
            };
        r.Executa(lista);
        const QString resumo = ResumoReenvioNFCe(r);
        if (!resumo.isEmpty())
            shared::MostraMensagem(resumo, MessageKind::Information);
    }
    // each one the run got authorised gets its receipt, oldest first as they were sent
    for (auto it = pendentes.crbegin(); it != pendentes.crend(); ++it)
        if (EhNFCeAutorizada(StatusGravadoNFCe(ctx.conexao, *it)))
            ctx.imprimeNFCeAutorizada(*it);
    InutilizaNumerosContingencia(sAmbiente, ctx);
    return true;
}

int InutilizaNumerosContingencia(const QString &sAmbiente, TContextoAcoes &ctx)
{
    platform::db::Connection &c = ctx.conexao;
    QList<int> fila;
    {
        Query q(c, QStringLiteral("select ID_NFVENDA from TB_NFCE_INUTILIZ_CONTING order by ID_NFVENDA"));
        for (q.open(); !q.eof(); q.next())
            fila << q.field(0).asInteger();
    }
    int inutilizados = 0;
    QStringList anulados, recusados;
    for (int id : fila) {
        Query v(c, QStringLiteral(
                       "select NF_NUMERO, NF_SERIE, NF_MODELO from TB_NFVENDA where ID_NFVENDA = :ID"));
        v.param(QStringLiteral("ID")).setInteger(id);
        v.open();
        if (v.eof())
            continue; // the sale is gone: the row stays
        const int numero = v.field(0).asInteger();
        const int serie = v.field(1).asString().trimmed().toInt();
        const int modelo = v.field(2).asString().trimmed().toInt();
        v.close();
        int idVenda = id;
        const QString xml = ctx.novaNFCe()->InutilizarNFCe(numero, numero, serie, modelo,
                                                           JustificativaInutilizacaoContingencia(), sAmbiente,
                                                           idVenda, false);
        const QString nota = QStringLiteral("NFC-e nº %1, série %2").arg(numero).arg(serie);
        if (xml.isEmpty()) {
            // not voided: tried again on the next run
            recusados << nota + QStringLiteral(": ") + UltimaMensagemInutilizacaoNFCe();
            continue;
        }
        anulados << nota + QStringLiteral(" (") + UltimaMensagemInutilizacaoNFCe() + QLatin1Char(')');
        Query d(c, QStringLiteral("delete from TB_NFCE_INUTILIZ_CONTING where ID_NFVENDA = :ID"));
        d.param(QStringLiteral("ID")).setInteger(id);
        d.execute();
        ++inutilizados;
    }
    // which numbers were voided and why, in one message
    if (!anulados.isEmpty())
        shared::MostraMensagem(
            QStringLiteral("Número inutilizado na SEFAZ:\r") + anulados.join(QLatin1Char('\r')) +
                QStringLiteral(
                    "\r\rA SEFAZ não respondeu quando essa venda foi emitida, e a venda foi emitida "
                    "de novo em contingência, com outro número. O número da primeira tentativa, "
                    "que ficou sem nota, foi anulado (inutilizado) para que a numeração não tenha "
                    "falha. Nada mais precisa ser feito."),
            MessageKind::Information);
    if (!recusados.isEmpty())
        shared::MostraMensagem(
            QStringLiteral("Não foi possível inutilizar na SEFAZ o número da venda emitida "
                           "de novo em contingência:\r") +
                recusados.join(QLatin1Char('\r')) +
                QStringLiteral("\r\rA inutilização será tentada de novo no próximo envio."),
            MessageKind::Information);
    return inutilizados;
}

} // namespace tavil::pos
