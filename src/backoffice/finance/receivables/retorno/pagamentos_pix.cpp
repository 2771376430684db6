/*
 * Asks the PIX service about the open charges in steps that build on each other. The provider
 * account is settled first, then the service gives its page size, then pages of charges are read
 * and sent, and the paid ones are looked up again before they reach the list. The selects over
 * open charges share one condition. Failures are shown here as messages, and the caller sees them
 * as a result whose consultou is still false.
 */
#include "backoffice/finance/receivables/retorno/pagamentos_pix.h"

#include "backoffice/finance/receivables/retorno/conta_aberta_sql.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::retorno {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// The open receivables with a charge (not of kind "E", with no settlement).
const QString kComCobranca =
    QStringLiteral("from TB_CONTA_RECEBER R where ") + kCondicaoContaAberta +
    QStringLiteral("and coalesce(R.TXID_QRCODE_PIX, '') <> '' and R.ID_BANK_ACCOUNT is not null ");

QStringList contasDasCobrancas(Connection &c)
{
    Query q(c, QStringLiteral("select distinct R.ID_BANK_ACCOUNT ") + kComCobranca);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed();
    return r;
}

struct TCobranca
{
    QString conta, txid;
};

// One page in ID_CTAREC order; without a fixed order, first/skip could repeat or miss rows between
// pages. With limite 50 and deslocamento 100 it returns rows 101 to 150, and past the end an empty
// vector.
std::vector<TCobranca> pagina(Connection &c, const std::optional<QString> &conta, long long limite, long long deslocamento)
{
    Query q(c, QStringLiteral("select first %1 skip %2 R.ID_BANK_ACCOUNT, R.TXID_QRCODE_PIX ")
                       .arg(limite)
                       .arg(deslocamento) +
                   kComCobranca + (conta ? QStringLiteral("and R.ID_BANK_ACCOUNT = :C ") : QString()) +
                   QStringLiteral("order by R.ID_CTAREC"));
    if (conta)
        q.param(QStringLiteral("C")).setString(*conta);
    std::vector<TCobranca> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    return r;
}

QString falhaServico(const shared::TChamadaPix &chamada)
{
    return QStringLiteral("Não foi possível consultar o serviço PIX.") +
           (chamada.responseError.isEmpty() ? QString() : QStringLiteral("\r") + chamada.responseError);
}

} // namespace

TResultadoPix ConsultaPagamentosPix(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                                    const TOpcoesPix &op)
{
    Connection &c = *ctx.conexao;
    TResultadoPix res;
    const auto aguarde = [&](bool mostra, const QString &m = QString()) {
        if (op.aguarde)
            op.aguarde(mostra, m);
    };
    std::optional<QString> conta;
    const QStringList contas = contasDasCobrancas(c);
    // With one account or none, conta stays empty and pagina applies no account filter. From two
    // on a choice is required, and a missing callback counts as a refusal.
    if (contas.size() >= 2) {
        conta = op.escolheConta ? op.escolheConta(contas) : std::nullopt;
        if (!conta)
            return res;
    }
    shared::TQRCodeLimiteEnvioConsulta limite;
    aguarde(true, QStringLiteral("Aguarde, consultando dados..."));
    const QString respostaLimite = limite.buscaLimite(op.configuracao);
    if (!limite.LeJson(respostaLimite)) {
        aguarde(false);
        shared::MostraMensagem(falhaServico(limite), MessageKind::Error);
        return res;
    }
    // A limit below 1 gives neither a page size nor a step for the offset, so the run ends here
    // with consultou false and no message.
    if (limite.limit < 1) {
        aguarde(false);
        return res;
    }
    // Ends at the first empty page: 120 charges at a limit of 50 are read at offsets 0, 50 and
    // 100, and offset 150 comes back empty, leaving paginas at 3.
    for (long long deslocamento = 0;; deslocamento += limite.limit) {
        const std::vector<TCobranca> cobrancas = pagina(c, conta, limite.limit, deslocamento);
        if (cobrancas.empty()) {
            if (deslocamento == 0) {
                aguarde(false);
                shared::MostraMensagem(QStringLiteral("Nenhum valor encontrado"), MessageKind::Information);
                return res;
            }
            break;
        }
        shared::TConsultaQRCodeALL consulta;
        for (const TCobranca &k : cobrancas)
            consulta.Items.push_back({k.conta.toLongLong(), k.txid, false});
        const QString resposta = consulta.ConsultaQrCode(op.configuracao);
        ++res.paginas;
        // A failure on a later page leaves the rows of the earlier pages in the list.
        if (!consulta.LeJson(resposta)) {
            aguarde(false);
            shared::MostraMensagem(falhaServico(consulta), MessageKind::Error);
            return res;
        }
        for (const shared::TItemConsultaQRCode &item : consulta.Items) {
            if (!item.paidOut || item.txId.isEmpty())
                continue;
            // Document and value come from the receivable, read again under the open condition,
            // not from the service. No row means it is no longer open; if several share a txId,
            // the lowest ID_CTAREC is taken.
            Query q(c, QStringLiteral("select first 1 R.DOCUMENTO, R.VLR_CTAREC ") + kComCobranca +
                           QStringLiteral("and R.TXID_QRCODE_PIX = :T order by R.ID_CTAREC"));
            q.param(QStringLiteral("T")).setString(item.txId);
            q.open();
            if (q.eof())
                continue;
            const QString documento = q.field(0).asString().trimmed();
            const Currency valor = q.field(1).asCurrency();
            q.close();
            // a receivable settled meanwhile, or listed already, is refused with its message; the rest go on
            contas::IncluiDocumentoRecebimento(lista, ctx, documento, QString(), valor, false, Currency(), QString());
        }
    }
    aguarde(false);
    if (lista.TotalItens() == 0) {
        shared::MostraMensagem(QStringLiteral("Nenhum valor encontrado."), MessageKind::Information);
        return res;
    }
    res.consultou = true;
    Query q(c, QStringLiteral("select B.DESCRICAO from TB_CONTA_RECEBER R join TB_BANCO_CTA B on B.ID_CONTA = R.ID_CONTA "
                              "where R.ID_CTAREC = :ID and coalesce(R.TXID_QRCODE_PIX, '') <> ''"));
    // Reads the list's current row, which exists because an empty list has returned above. If that
    // row has no PIX charge, the select finds nothing and contaBancaria stays empty.
    q.param(QStringLiteral("ID")).setInteger(lista.contas().fieldByName(QStringLiteral("ID_CTAREC")).asInteger());
    q.open();
    if (!q.eof())
        res.contaBancaria = q.field(0).asString().trimmed();
    return res;
}

} // namespace tavil::backoffice::retorno
