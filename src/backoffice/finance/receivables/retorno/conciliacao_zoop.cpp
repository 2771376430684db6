/*
 * Reads one day's card transfers from the payment API into a TLeituraZoop, then matches that
 * reading with open receivables. The two reading functions page through a listing, fetch each
 * listed transaction on its own and append rows and totals to the same TLeituraZoop, so calling
 * both gathers both origins. RecebeTransferenciasZoop runs afterwards on the filled reading, adds
 * the matched documents to the receipt list and returns a report line for each transfer without a
 * receivable.
 */
#include "backoffice/finance/receivables/retorno/conciliacao_zoop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include "backoffice/finance/receivables/retorno/conta_aberta_sql.h"
#include "platform/db/query.h"

namespace tavil::backoffice::retorno {

using platform::Currency;
using platform::db::Query;
using shared::TOrigemZoop;

namespace {

// The day is taken in UTC, so the bounds don't move with the machine's time zone. The result is in
// whole seconds: 23:59:59.999 comes out 86399 seconds after the day's midnight.
qint64 segundos(const QDate &dia, const QTime &hora)
{
    return QDateTime(dia, hora, QTimeZone::utc()).toSecsSinceEpoch();
}

// The answer kept in "Rec. Zoop", owner-readable, long digit runs (card numbers) masked but their last four.
void guardaResposta(const QByteArray &resposta, const QDate &dia, const TOpcoesLeituraZoop &op)
{
    // An empty folder option turns the keeping of answers off.
    if (op.pastaRespostas.isEmpty())
        return;
    QDir().mkpath(op.pastaRespostas);
    const QDateTime agora = op.agora ? op.agora() : QDateTime::currentDateTime();
    QFile f(QDir(op.pastaRespostas)
                .filePath(dia.toString(QStringLiteral("ddMMyy")) + QLatin1Char('_') +
                          agora.toString(QStringLiteral("ddMMyyhhmm")) + QStringLiteral(".txt")));
    // A file that can't be opened is passed over without a message, so a failure to keep the
    // answer doesn't stop the reading of transfers.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The permissions are narrowed before any content is written, so the text isn't on disk under
    // the wider default ones.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString texto = QString::fromUtf8(resposta);
    static const QRegularExpression cartao(QStringLiteral("\\d{13,19}"));
    QRegularExpressionMatch m;
    qsizetype desde = 0;
    while ((m = cartao.match(texto, desde)).hasMatch()) {
        // The asterisks replace exactly as many digits as they cover: a run of 16 becomes 12
        // asterisks and its last 4 digits. As the length doesn't change, the match's end is still
        // the right place to go on searching.
        texto.replace(m.capturedStart(), m.capturedLength() - 4, QString(m.capturedLength() - 4, QLatin1Char('*')));
        desde = m.capturedEnd();
    }
    f.write(texto.toUtf8());
}

QString texto(const QJsonValue &v)
{
    // Numbers are written in fixed notation, 12.5 as "12.500000", so that no exponent reaches the
    // parsers. A value that is neither number nor text, such as a missing key, gives an empty
    // string.
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 6) : v.toString().trimmed();
}

} // namespace

Currency ValorJsonZoop(const QJsonValue &valor)
{
    Currency c;
    return Currency::tryParse(texto(valor), &c) ? c : Currency();
}

QString LeTransferenciasDiretas(shared::TZoopApi &api, const QDate &dia, TLeituraZoop &leitura,
                                const TOpcoesLeituraZoop &op)
{
    const qint64 inicio = segundos(dia, QTime(0, 0)), fim = segundos(dia, QTime(23, 59, 59, 999));
    try {
        // The offset counts the listed entries consumed so far and is what asks for the next page.
        // There is no page count to compare with: the loop ends at the first empty page or on an
        // error.
        for (int deslocamento = 0;;) {
            const QJsonArray itens = api.Transferencias(deslocamento, TOrigemZoop::Direta, fim, inicio)
                                         .value(QStringLiteral("items"))
                                         .toArray();
            if (itens.isEmpty())
                return {};
            for (const QJsonValue &entrada : itens) {
                // Counted before the transaction is fetched and its status looked at, so cancelled
                // entries still move the offset on. Otherwise the next request would list them
                // again.
                ++deslocamento;
                // The listing is used only for the id. The amounts come from a second call per
                // entry, whose answer can hold several transactions, so one entry may yield more
                // than one row.
                const QJsonObject t =
                    api.Transacao(entrada.toObject().value(QStringLiteral("id")).toString(), TOrigemZoop::Direta);
                guardaResposta(api.ultimaResposta, dia, op);
                for (const QJsonValue &tv :
                     t.value(QStringLiteral("transactions")).toObject().value(QStringLiteral("items")).toArray()) {
                    const QJsonObject x = tv.toObject();
                    // A cancelled transaction adds no row and counts in no total.
                    if (x.value(QStringLiteral("status")).toString() == QLatin1String("canceled"))
                        continue;
                    TTransferenciaZoop r;
                    r.id = x.value(QStringLiteral("id")).toString();
                    const Currency valor = ValorJsonZoop(x.value(QStringLiteral("amount")));
                    const QJsonObject plano = x.value(QStringLiteral("installment_plan")).toObject();
                    if (plano.isEmpty())
                        r.valor = valor;
                    else {
                        // A plan of exactly one instalment keeps the amount as it came; any other
                        // count, a missing one included, rounds it to two places. The fee is read
                        // only when there is a plan.
                        r.valor = texto(plano.value(QStringLiteral("number_installments"))).toDouble() == 1
                                      ? valor
                                      : valor.rounded(2);
                        r.taxa = ValorJsonZoop(x.value(QStringLiteral("fees")));
                    }
                    // A commission is summed with its amount as received, before rounding, and
                    // still becomes a row of the list like the others.
                    if (x.value(QStringLiteral("payment_type")).toString() == QLatin1String("commission"))
                        leitura.comissoes += valor;
                    leitura.transferencias.push_back(r);
                    ++leitura.totalRegistros;
                }
            }
        }
    } catch (const std::runtime_error &e) {
        return QString::fromUtf8(e.what());
    }
}

QString LeTransferenciasPravelo(shared::TZoopApi &api, const QDate &dia, TLeituraZoop &leitura,
                                const TOpcoesLeituraZoop &op)
{
    const qint64 inicio = segundos(dia, QTime(0, 0)), fim = segundos(dia, QTime(23, 59, 59, 999));
    try {
        for (int deslocamento = 0;;) {
            // In this origin the entries are nested under the day: the outer "items" is an object
            // keyed by the date as yyyy-MM-dd, and the list is the "items" inside that key. A
            // missing level gives an empty array, which ends the loop.
            const QJsonArray itens = api.Transferencias(deslocamento, TOrigemZoop::Pravelo, fim, inicio)
                                         .value(QStringLiteral("items"))
                                         .toObject()
                                         .value(dia.toString(Qt::ISODate))
                                         .toObject()
                                         .value(QStringLiteral("items"))
                                         .toArray();
            // The end shows in two ways: an empty page, or a page whose first entry carries no
            // "transaction".
            if (itens.isEmpty() || !itens.first().toObject().contains(QStringLiteral("transaction")))
                return {};
            for (const QJsonValue &entrada : itens) {
                ++deslocamento;
                const QString id =
                    entrada.toObject().value(QStringLiteral("transaction")).toObject().value(QStringLiteral("id")).toString();
                const QJsonObject x = api.Transacao(id, TOrigemZoop::Pravelo);
                guardaResposta(api.ultimaResposta, dia, op);
                if (x.value(QStringLiteral("status")).toString() == QLatin1String("canceled"))
                    continue;
                TTransferenciaZoop r;
                r.id = x.value(QStringLiteral("id")).toString();
                const Currency valor = ValorJsonZoop(x.value(QStringLiteral("amount")));
                const Currency taxa = ValorJsonZoop(x.value(QStringLiteral("fees")));
                // The count may come as number or text, so it goes through text and double: 3
                // becomes "3.000000" and then 3. A missing count gives 0 and takes the
                // whole-amount branch below.
                const int n = int(texto(x.value(QStringLiteral("installment_plan"))
                                            .toObject()
                                            .value(QStringLiteral("number_installments")))
                                      .toDouble());
                if (n < 1) {
                    r.valor = valor;
                    r.taxa = taxa;
                } else {
                    // One instalment's share: 100.00 in 3 instalments gives 33.33. The fee is
                    // divided in the same way but isn't rounded here.
                    r.valor = n == 1 ? valor : (valor / Currency(n)).rounded(2);
                    r.taxa = taxa / Currency(n);
                }
                // The commission total takes the full amount, while totalPravelo adds only the
                // instalment's share.
                if (x.value(QStringLiteral("payment_type")).toString() == QLatin1String("commission"))
                    leitura.comissoes += valor;
                leitura.totalPravelo += r.valor;
                leitura.transferencias.push_back(r);
                ++leitura.totalRegistros;
            }
        }
    } catch (const std::runtime_error &e) {
        return QString::fromUtf8(e.what());
    }
}

QStringList RecebeTransferenciasZoop(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                                     const TLeituraZoop &leitura)
{
    QStringList naoEncontrados;
    for (const TTransferenciaZoop &t : leitura.transferencias) {
        // Both columns are needed: DOCUMENTO is what the receipt list is fed with, and ID_CTAREC
        // is the key under which the fee is kept.
        Query q(*ctx.conexao, QStringLiteral("select first 1 R.DOCUMENTO, R.ID_CTAREC from TB_CONTA_RECEBER R where ") +
                                  kCondicaoContaAberta +
                                  QStringLiteral("and R.NSU_CARTAO = :NSU_CARTAO order by R.DT_VENCTO"));
        q.param(QStringLiteral("NSU_CARTAO")).setString(t.id.toUpper());
        q.open();
        if (q.eof()) {
            // mid(3) drops the "R$ " that FormataReais puts in front, because the text before it
            // already has one.
            naoEncontrados << QStringLiteral("CV não encontrado no BD: ") + t.id + QStringLiteral(" - R$ ") +
                                  contas::FormataReais(t.valor).mid(3);
            continue;
        }
        const QString documento = q.field(0).asString().trimmed();
        const int id = q.field(1).asInteger();
        q.close();
        // a second transfer of the same id is refused as listed: the first one's fee stays
        if (contas::IncluiDocumentoRecebimento(lista, ctx, documento, QString(), t.valor, false, Currency(), QString()) ==
            contas::TInclusao::Incluida)
            lista.GuardaTaxaCartao(id, t.taxa);
    }
    return naoEncontrados;
}

} // namespace tavil::backoffice::retorno
