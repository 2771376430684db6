/*
 * Finds which receivables of a sale, rental, CT-e or renegotiation go to each printed document,
 * and which documents to offer after a sale. The list functions share one query, whose join and
 * bound id both follow from the origin; for sales a filter on the payment rows or on the slip's
 * state may narrow it. OfertasImpressoesVenda works from the sale's plan or, failing that, from
 * its payments. The two functions that write change a list of receivables inside one transaction
 * each.
 */
#include "backoffice/finance/boleto/billing/impressoes_venda.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// The origin's receivables (R.ID_CTAREC) as a join of TB_CONTA_RECEBER R with the origin's link table, the
// origin's id bound as :ORIGEM.
QString JuncaoOrigem(const TOrigemImpressoes &o)
{
    // The first id above 0 wins, in the order rental, CT-e, renegotiation, sale. IdOrigem and
    // ehVenda rely on the same order, so a new kind of origin has to be added to all three. Each
    // join names its link table L, which the filters refer to.
    if (o.idLocacao > 0)
        return QStringLiteral(
            "join TB_LOCACAO_CTAREC L on L.ID_CTAREC = R.ID_CTAREC and L.ID_LOCACAO = :ORIGEM ");
    if (o.idCte > 0)
        return QStringLiteral("join TB_CTE_CTAREC L on L.ID_CTAREC = R.ID_CTAREC and L.ID_CTE = :ORIGEM ");
    if (o.idRenegociacao > 0)
        return QStringLiteral("join TB_RENEGOCIACAO_CTAREC L on L.ID_CTAREC = R.ID_CTAREC and "
                              "L.ID_RENEGOCIA_CTAREC = :ORIGEM and L.STATUS = 'N' ");
    return QStringLiteral("join TB_NFV_CTAREC L on L.ID_CTAREC = R.ID_CTAREC and L.ID_NFVENDA = :ORIGEM ");
}

// Must pick the same origin as JuncaoOrigem. With idLocacao 7 and idNFVenda 50 both set, the join
// is on the rental table and 7 is bound; a different order here would look up 50 among rentals.
int IdOrigem(const TOrigemImpressoes &o)
{
    return o.idLocacao > 0        ? o.idLocacao
           : o.idCte > 0          ? o.idCte
           : o.idRenegociacao > 0 ? o.idRenegociacao
                                  : o.idNFVenda;
}

// The sale is the default: this is true whenever none of the other three ids is above 0, even if
// idNFVenda is 0.
bool ehVenda(const TOrigemImpressoes &o)
{
    return o.idLocacao <= 0 && o.idCte <= 0 && o.idRenegociacao <= 0;
}

// `filtro` is empty or a whole where clause on R and L, and it is pasted into the SQL as it
// stands, so pass only fixed text such as this file's own. ID_CTAREC breaks ties between equal
// documents and keeps the order stable.
std::vector<int> Lista(platform::db::Connection &conexao, const TOrigemImpressoes &o, const QString &filtro)
{
    Query q(conexao, QStringLiteral("select R.ID_CTAREC from TB_CONTA_RECEBER R ") + JuncaoOrigem(o) +
                         filtro + QStringLiteral(" order by R.DOCUMENTO, R.ID_CTAREC"));
    q.param(QStringLiteral("ORIGEM")).setInteger(IdOrigem(o));
    std::vector<int> ids;
    for (q.open(); !q.eof(); q.next())
        ids.push_back(q.field(0).asInteger());
    return ids;
}

bool TemPagamentos(platform::db::Connection &conexao, int idNFVenda)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return !q.eof();
}

// The receivable's payment row of the sale satisfies `condicao` (on P).
QString PagamentoCom(const QString &condicao)
{
    // The cast lets the payment's number be compared as text with the link's ID_NUMPAG. The
    // parentheses around the condition are needed: kPrazo contains an "or", and without them its
    // second half would match payments of any receivable or sale.
    return QStringLiteral("where exists (select 1 from TB_NFVENDA_FMAPAGTO_NFCE P where cast(P.ID_NUMPAG as "
                          "varchar(10)) = L.ID_NUMPAG and (") +
           condicao + QStringLiteral("))");
}

const QString kPrazo = QStringLiteral("P.ID_FMANFCE = 5 or P.MEIO_PAGTO in ('16', '17', '18', '19')");

} // namespace

std::vector<int> ContasOrigemImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &o)
{
    return Lista(conexao, o, QString());
}

std::vector<int> ContasBoletoImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &o)
{
    // Origins other than a sale have no payment rows to filter by, so all their linked receivables
    // are listed.
    if (!ehVenda(o))
        return Lista(conexao, o, QString());
    // With linked instalments the payment form is ignored, and a receivable is left out once its
    // slip has a NOSSO_NUM or it has any write-off row. A slip row whose NOSSO_NUM is still null
    // does not exclude it.
    if (o.parcelasVinculadas)
        return Lista(conexao, o,
                     QStringLiteral(
                         "where not exists (select 1 from TB_CTAREC_BOLETO B where B.ID_CTAREC = R.ID_CTAREC "
                         "and B.NOSSO_NUM is not null) and not exists (select 1 from TB_CTAREC_BAIXA X "
                         "where X.ID_CTAREC = R.ID_CTAREC)"));
    return ContasPrazoImpressoes(conexao, o);
}

std::vector<int> ContasPrazoImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &o)
{
    // The filter applies only if the sale has payment rows at all. Without them the exists test
    // would reject everything, so a sale without payment rows lists all its receivables instead.
    if (ehVenda(o) && TemPagamentos(conexao, o.idNFVenda))
        return Lista(conexao, o, PagamentoCom(kPrazo));
    return Lista(conexao, o, QString());
}

std::vector<int> ContasCartaoImpressoes(platform::db::Connection &conexao, const TOrigemImpressoes &o)
{
    // There is no fallback here, unlike ContasPrazoImpressoes: a sale without payment rows gives
    // an empty card list.
    if (ehVenda(o))
        return Lista(conexao, o, PagamentoCom(QStringLiteral("P.ID_FMANFCE in (3, 4)")));
    return Lista(conexao, o, QString());
}

// Works in two stages: a sale whose own plan has instalments gets at most one offer and returns at
// once; otherwise the payments are examined one by one and each may add an offer. A sale without
// linked receivables gets none.
std::vector<TOfertaImpressoesVenda> OfertasImpressoesVenda(platform::db::Connection &conexao, int idNFVenda,
                                                           bool cartoesNoTerminal)
{
    std::vector<TOfertaImpressoesVenda> ofertas;
    Query contas(conexao, QStringLiteral("select first 1 1 from TB_NFV_CTAREC where ID_NFVENDA = :ID"));
    contas.param(QStringLiteral("ID")).setInteger(idNFVenda);
    contas.open();
    if (contas.eof())
        return ofertas;
    Query plano(
        conexao,
        QStringLiteral("select coalesce(TP.N_PARCELAS, 0), TF.UTILIZACAO, TP.DESCRICAO from TB_NFVENDA "
                       "TN join TB_FORMA_PAGTO_SIS TF on TF.ID_FMAPGTO = TN.ID_FMAPGTO join "
                       "TB_PARCELAMENTO TP on TP.ID_PARCELA = TN.ID_PARCELA where TN.ID_NFVENDA = :ID"));
    plano.param(QStringLiteral("ID")).setInteger(idNFVenda);
    plano.open();
    // Utilization "M", a plan with no instalments, or a sale for which the joins find no row all
    // go on to the payments below.
    if (!plano.eof() && plano.field(1).asString().trimmed() != QLatin1String("M") &&
        plano.field(0).asInteger() > 0) {
        TOfertaImpressoesVenda oferta;
        // A card plan gives no offer when cards are handled at the terminal. For other plans the
        // offer keeps its default document, and in neither case is an amount filled in.
        if (plano.field(2).asString().toUpper().contains(QStringLiteral("CARTÃO"))) {
            if (cartoesNoTerminal)
                return ofertas;
            oferta.documento = QStringLiteral("Cartão");
        }
        ofertas.push_back(oferta);
        return ofertas;
    }
    struct Pagamento
    {
        QString numPag, nfce;
        int forma = 0;
        platform::Currency valor, juros;
        bool parcelado = false;
    };
    // A payment's NFC-e code is the means of payment the sale writes (a code an earlier installation
    // stored of its own still reads); its interest and instalments are its plan's.
    std::vector<Pagamento> pagamentos;
    {
        // A blank ID_NFCE is turned into null first, so that MEIO_PAGTO can replace it. In the
        // same way the payment's own interest rate goes before its plan's.
        Query q(conexao,
                QStringLiteral("select V.ID_NUMPAG, coalesce(nullif(trim(V.ID_NFCE), ''), V.MEIO_PAGTO), "
                               "V.ID_FMANFCE, V.VLR_PAGTO, coalesce(V.PERCENT_JUROS, PL.PERCENT_JUROS), "
                               "coalesce(V.N_PARCELAS, 0) from V_NFVENDA_PAGAMENTOS V left join "
                               "TB_PARCELAMENTO PL on PL.ID_PARCELA = V.ID_PARCELA where V.ID_NFVENDA = :ID "
                               "order by V.DESC_FORMAPAGAMENTO, V.ID_NUMPAG"));
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        q.open();
        // A null amount or rate counts as zero, so a payment without interest keeps its plain
        // value in the total below.
        const auto moeda = [&](int i) {
            return q.field(i).isNull() ? platform::Currency() : q.field(i).asCurrency();
        };
        for (; !q.eof(); q.next())
            pagamentos.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                                  q.field(2).isNull() ? 0 : int(q.field(2).asInteger()), moeda(3), moeda(4),
                                  q.field(5).asInteger() > 0});
    }
    // One payment in instalments is enough to go on, and then the loop looks at all payments,
    // including those paid at once.
    if (std::none_of(pagamentos.begin(), pagamentos.end(), [](const Pagamento &p) { return p.parcelado; }))
        return ofertas;
    // The document chosen for one payment stays proposed for the next, as on the dialog.
    QString documento;
    for (const Pagamento &p : pagamentos) {
        if (p.nfce == QLatin1String("03") || p.nfce == QLatin1String("04")) {
            // Skips before `documento` is touched, so a card handled at the terminal does not
            // change the proposal carried to the next payment.
            if (cartoesNoTerminal)
                continue;
            documento = QStringLiteral("Cartão");
        }
        if (p.forma == 5)
            documento = QStringLiteral("Boleto");
        // Form 5 is offered without further checks. Forms 3 and 4 are offered only while the
        // receivable found for that payment has no holder yet; with no linked receivable, or with
        // any other form, nothing is offered.
        bool mostra = p.forma == 5;
        if (p.forma == 3 || p.forma == 4) {
            Query r(conexao,
                    QStringLiteral("select first 1 coalesce(R.ID_PORTADOR, 0) from TB_NFV_CTAREC L join "
                                   "TB_CONTA_RECEBER R on R.ID_CTAREC = L.ID_CTAREC where "
                                   "L.ID_NFVENDA = :ID and L.ID_NUMPAG = :PAG"));
            r.param(QStringLiteral("ID")).setInteger(idNFVenda);
            r.param(QStringLiteral("PAG")).setString(p.numPag);
            r.open();
            mostra = !r.eof() && r.field(0).asInteger() == 0;
        }
        if (!mostra)
            continue;
        // The rate is a percentage added once to the whole value, not per instalment: 200.00 at
        // 2.5 gives 200.00 + 5.00 = 205.00.
        const platform::Currency total = p.valor + p.valor * p.juros / platform::Currency(100);
        ofertas.push_back(
            {documento, QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("#,##0.00"), total)});
    }
    return ofertas;
}

// Only the first instalment of a plan with a down payment can be left out, and then only if it is
// neither marked nor registered through the API. The second instalment gives true whatever the
// other flags say.
bool ParcelaCobrada(bool primeira, bool temEntrada, bool entradaMarcada, bool registraApi)
{
    return !(primeira && temEntrada) || entradaMarcada || registraApi;
}

bool VendaTemEntrada(platform::db::Connection &conexao, int idNFVenda)
{
    Query q(conexao,
            QStringLiteral("select first 1 1 from TB_NFVENDA N join TB_PARCELAMENTO P on P.ID_PARCELA = "
                           "N.ID_PARCELA where N.ID_NFVENDA = :ID and P.ENTRADA = 'S'"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return !q.eof();
}

int ContaBancariaDaVenda(platform::db::Connection &conexao, int idNFVenda)
{
    Query q(conexao,
            QStringLiteral("select first 1 R.ID_CONTA from TB_CONTA_RECEBER R join TB_NFV_CTAREC L on "
                           "L.ID_CTAREC = R.ID_CTAREC where L.ID_NFVENDA = :ID order by R.DOCUMENTO"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    // Only the first receivable by document is looked at. If its account is null the answer is 0,
    // even when a later one has an account.
    return q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
}

bool GravaPortadorContas(platform::db::Connection &conexao, const std::vector<int> &contas, int idPortador)
{
    // The updates share one transaction, and the commit is reached only after the last of them. A
    // standard exception on the way becomes false without a message, so telling the user is left
    // to the caller. An empty list gives true.
    try {
        platform::db::Transaction t(conexao);
        for (int id : contas) {
            Query q(conexao,
                    QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = :P where ID_CTAREC = :ID"), &t);
            q.param(QStringLiteral("P")).setInteger(idPortador);
            q.param(QStringLiteral("ID")).setInteger(id);
            shared::ExecSQLComRetentativa(q, 1000, 30);
        }
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Unlike GravaPortadorContas, it catches nothing: an error skips the commit and reaches the caller
// as an exception.
void GravaContaBancariaContas(platform::db::Connection &conexao, const std::vector<int> &contas, int idConta)
{
    platform::db::Transaction t(conexao);
    for (int id : contas) {
        Query q(conexao, QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = :C where ID_CTAREC = :ID"),
                &t);
        // idConta is bound as given, so 0 is written as 0 and not as null.
        q.param(QStringLiteral("C")).setInteger(idConta);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    }
    t.commit();
}

} // namespace tavil::backoffice
