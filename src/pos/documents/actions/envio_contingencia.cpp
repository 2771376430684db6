// Sending every pending or contingency document of the issued-sales list, and voiding the numbers an
// automatic contingency queued.
#include "pos/documents/actions/envio_contingencia.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/status_documentos.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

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

namespace {

// A sale's stored access key (its digits) and status (empty when it has no NFC-e row).
struct TNFeGravada
{
    QString chave;
    QString status;
};

TNFeGravada nfeGravada(platform::db::Connection &c, int idNFVenda)
{
    const TLinhaDocumentoVenda l = LinhaNFCeVenda(c, idNFVenda);
    if (!l.existe)
        return {};
    return {shared::ApenasNumeros(l.chave), l.status.trimmed()};
}

// The queue of numbers to void once the contingency ends is the contingency's own table, not a sale's row.
void tiraDaFila(platform::db::Connection &c, int idNFVenda)
{
    Query d(c, QStringLiteral("delete from TB_NFCE_INUTILIZ_CONTING where ID_NFVENDA = :ID"));
    d.param(QStringLiteral("ID")).setInteger(idNFVenda);
    d.execute();
}

} // namespace

QString JustificativaSubstituicaoContingencia()
{
    return QStringLiteral("Venda emitida novamente em contingência off-line com outra NFC-e");
}

int InutilizaNumerosContingencia(const QString &sAmbiente, TContextoAcoes &ctx)
{
    platform::db::Connection &c = ctx.conexao;
    QList<QPair<int, int>> fila; // the sale, and the contingency sale that stands for it (0: not known)
    {
        Query q(c, QStringLiteral("select ID_NFVENDA, coalesce(ID_NFVENDA_SUBSTITUTA, 0) from "
                                  "TB_NFCE_INUTILIZ_CONTING order by ID_NFVENDA"));
        for (q.open(); !q.eof(); q.next())
            fila << qMakePair(q.field(0).asInteger(), q.field(1).asInteger());
    }
    const auto numeroDaVenda = [&c](int id) {
        const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(c, id);
        return cabecalho ? QString::number(cabecalho->numero) : QString();
    };
    int inutilizados = 0;
    QStringList anulados, recusados, substituidas, aguardando, duplicadas, valendo;
    for (const auto &[id, substituta] : fila) {
        const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(c, id);
        if (!cabecalho)
            continue; // the sale is gone: the row stays
        const int numero = cabecalho->numero;
        const int serie = cabecalho->serie.trimmed().toInt();
        const int modelo = cabecalho->modelo.trimmed().toInt();
        const QString nota = QStringLiteral("NFC-e nº %1, série %2").arg(numero).arg(serie);

        // The first send's answer may have been lost after the authority authorised the number: its
        // situation is asked first (the query records an authorisation in the books), and an authorised
        // number is never voided.
        TNFeGravada primeira = nfeGravada(c, id);
        if (!StatusFinalNFCe(primeira.status)) {
            try {
                ctx.novaNFCe()->ConsultaNFCe(
                    primeira.chave.size() == 44 ? primeira.chave : QString::number(id), id);
            } catch (const std::exception &e) {
                recusados << nota + QStringLiteral(": não foi possível consultar a situação na SEFAZ: ") +
                                 QString::fromUtf8(e.what()).replace(QStringLiteral("[n]"),
                                                                     QStringLiteral("\r"));
                continue;
            }
            primeira = nfeGravada(c, id);
        }
        if (primeira.status == QLatin1String("102") || StatusCanceladaNFCe(primeira.status)) {
            tiraDaFila(c, id); // the number is settled: voided, or cancelled at the authority
            continue;
        }
        if (EhNFCeAutorizada(primeira.status)) {
            // The authority holds the first document: the sale must not stand there twice. The contingency
            // document that stands for it, once authorised, cancels it by substitution.
            const TNFeGravada segunda = substituta > 0 ? nfeGravada(c, substituta) : TNFeGravada{};
            const QString outra =
                substituta > 0 ? QStringLiteral("NFC-e nº ") + numeroDaVenda(substituta) : QString();
            if (substituta > 0 && EhNFCeAutorizada(segunda.status) && segunda.chave.size() == 44) {
                const QString xml =
                    ctx.novaNFCe()->CancelarNFCe(id, JustificativaSubstituicaoContingencia(), segunda.chave);
                if (!xml.isEmpty()) {
                    tiraDaFila(c, id);
                    substituidas << nota + QStringLiteral(", substituída pela ") + outra;
                    continue;
                }
                duplicadas << nota + QStringLiteral(" e a ") + outra +
                                  QStringLiteral(" (cancelamento recusado)");
            } else if (substituta > 0 && !StatusFinalNFCe(segunda.status)) {
                aguardando << nota + QStringLiteral(" (emitida de novo como ") + outra + QLatin1Char(')');
            } else if (substituta > 0) {
                // cancelled, voided or denied: the first document is the sale's only one at the authority
                valendo << nota + QStringLiteral(" (a ") + outra +
                               QStringLiteral(", emitida de novo, tem o status ") + segunda.status +
                               QLatin1Char(')');
            } else {
                duplicadas << nota;
            }
            continue;
        }

        int idVenda = id;
        const QString xml = ctx.novaNFCe()->InutilizarNFCe(numero, numero, serie, modelo,
                                                           JustificativaInutilizacaoContingencia(), sAmbiente,
                                                           idVenda, false);
        if (xml.isEmpty()) {
            // not voided: tried again on the next run
            recusados << nota + QStringLiteral(": ") + UltimaMensagemInutilizacaoNFCe();
            continue;
        }
        anulados << nota + QStringLiteral(" (") + UltimaMensagemInutilizacaoNFCe() + QLatin1Char(')');
        tiraDaFila(c, id);
        ++inutilizados;
    }
    // what became of the numbers, one message for each outcome: its title, the numbers, what it means
    const auto conta = [](const QString &titulo, const QStringList &notas, const QString &explicacao,
                          MessageKind tipo) {
        if (!notas.isEmpty())
            shared::MostraMensagem(titulo + QLatin1Char('\r') + notas.join(QLatin1Char('\r')) +
                                       QStringLiteral("\r\r") + explicacao,
                                   tipo);
    };
    const QString semResposta = QStringLiteral("A SEFAZ não respondeu quando essa venda foi emitida");
    conta(QStringLiteral("Número inutilizado na SEFAZ:"), anulados,
          semResposta +
              QStringLiteral(", e a venda foi emitida de novo em contingência, com outro número. O número "
                             "da primeira tentativa, que ficou sem nota, foi anulado (inutilizado) para "
                             "que a numeração não tenha falha. Nada mais precisa ser feito."),
          MessageKind::Information);
    conta(QStringLiteral("NFC-e cancelada por substituição na SEFAZ:"), substituidas,
          semResposta +
              QStringLiteral(", mas tinha autorizado a NFC-e; a venda foi emitida de novo em contingência, "
                             "com outro número. A primeira NFC-e foi cancelada por substituição pela "
                             "emitida em contingência, e a venda consta uma só vez na SEFAZ e no sistema. "
                             "Nada mais precisa ser feito."),
          MessageKind::Information);
    conta(QStringLiteral("NFC-e autorizada pela SEFAZ para uma venda emitida de novo em contingência:"),
          aguardando,
          semResposta +
              QStringLiteral(", mas tinha autorizado a NFC-e. Ela será cancelada por substituição assim "
                             "que a NFC-e emitida em contingência for autorizada: transmita-a (\"Enviar "
                             "todas em contingência\")."),
          MessageKind::Warning);
    conta(QStringLiteral("A SEFAZ tem autorizada mais de uma NFC-e para a mesma venda:"), duplicadas,
          semResposta +
              QStringLiteral(", mas tinha autorizado a NFC-e, e a venda foi emitida de novo em "
                             "contingência, com outro número. Cancele a primeira NFC-e em \"F7 - Vendas "
                             "Emitidas\", \"Cancelar NFC-e\", com \"Cancelamento com substituição de "
                             "NFC-e\", informando a NFC-e emitida em contingência, para que a venda conste "
                             "uma só vez na SEFAZ."),
          MessageKind::Warning);
    conta(QStringLiteral(
              "NFC-e autorizada pela SEFAZ para uma venda cuja NFC-e emitida de novo em contingência não "
              "está autorizada:"),
          valendo,
          semResposta +
              QStringLiteral(", mas tinha autorizado a NFC-e, que vale para a venda. Confira a venda em "
                             "\"F7 - Vendas Emitidas\": se ela não deve constar, cancele essa NFC-e."),
          MessageKind::Warning);
    conta(QStringLiteral(
              "Não foi possível inutilizar na SEFAZ o número da venda emitida de novo em contingência:"),
          recusados, QStringLiteral("A inutilização será tentada de novo no próximo envio."),
          MessageKind::Information);
    return inutilizados;
}

} // namespace tavil::pos
